#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/bytes.h"

/// Files and folders. Paths are UTF-8 with "/" between their components.
///
/// A failure throws a `std::system_error` that names the path. A change has reached the disk when its call returns.
namespace Files {

enum class Access { Default, OwnerOnly };

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

/// Far above any file that the game keeps or ships, and low enough that a bad one cannot take all the memory.
inline constexpr size_t kReadLimit = size_t{256} << 20;
/// Throws for a file larger than `limit` bytes, and for anything that is no plain file, such as a pipe or a device,
/// even through a link.
Bytes Read(const std::string& path, size_t limit = kReadLimit);
std::chrono::system_clock::time_point LastWriteTime(const std::string& path);

/// Makes missing folders on the way. Whatever goes wrong, even a power cut, the file holds its old content or the new.
void Write(const std::string& path, std::string_view content, Access access = Access::Default);

/// The sorted names of the files directly in `folder` that end with `suffix`; none when there is no such folder.
std::vector<std::string> List(const std::string& folder, std::string_view suffix = "");
std::vector<std::string> ListFolders(const std::string& folder);

/// Makes a folder and those above it, unless they exist.
void CreateFolder(const std::string& path);
/// Renames a file or a folder. Nothing may be at `to` yet.
void Move(const std::string& from, const std::string& to);
/// Deletes a file, or a folder with all that it holds. A missing one is no error.
void Delete(const std::string& path);

}  // namespace Files
