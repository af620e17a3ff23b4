#pragma once

#include <string>
#include <string_view>

#include "engine/io/bytes.h"

/// An account's save files as the one file that the cloud keeps.
///
/// It is a gzip stream of entries laid end to end: the length of a name in 4 bytes, the name, the length of the content
/// in 8 bytes, the content. Lengths are signed and little-endian.
namespace CloudSavePack {

/// The files of an account's folder that travel.
inline constexpr const char* kSaveSuffix = ".es3";

Bytes PackAccountFolderToGzip(const std::string& dir);
/// Writes every entry directly into `dir`, whatever folders its name has. Throws when the pack is damaged or holds more
/// than 256 MiB, and leaves what it has written by then.
void UnpackGzipToFolder(std::string_view gzipBytes, const std::string& dir);
std::string ComputeSha256Hex(std::string_view bytes);

}  // namespace CloudSavePack
