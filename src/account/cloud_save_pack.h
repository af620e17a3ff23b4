#pragma once

#include <atomic>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/bytes.h"

/// An account's save files as the one file that the cloud keeps.
///
/// It is a gzip stream of entries laid end to end: the length of a name in 4 bytes, the name, the length of the content
/// in 8 bytes, the content. Lengths are signed and little-endian.
namespace CloudSavePack {

/// The files of an account's folder that travel.
inline constexpr const char* kSaveSuffix = ".es3";

/// An account's folder holds the player's save and a file for each collage work. Nobody makes thousands of works, so
/// a pack with more entries, or more bytes inside, is no save of this game.
inline constexpr size_t kMostEntries = 4096;
inline constexpr size_t kLargestContent = size_t{32} << 20;
/// Of the gzip stream: what gzip adds to data that does not shrink stays well below this.
inline constexpr size_t kLargestPack = kLargestContent + (kLargestContent >> 10) + 1024;

/// One file of a pack: its bare name, and a view of its content in the unpacked entries.
struct Entry {
  std::string name;
  std::string_view content;
};

/// A folder with more than a pack may carry: uploaded, it would make a cloud save that no download takes back.
struct FolderTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// How many files of a pack have been packed or written so far, out of how many. The packing or writing counts them on
/// a thread of its own, and a screen reads them in its frames.
struct FileCount {
  std::atomic<size_t> done = 0;
  /// 0 until it is known.
  std::atomic<size_t> whole = 0;
};

/// Throws `FolderTooLarge` past the limits above, and `WorkStopped` once `stop` has been requested.
Bytes PackAccountFolderToGzip(const std::string& dir, const std::stop_token& stop = {}, FileCount* count = nullptr);
/// Unpacks and reads the whole pack, so that nothing need be written when it is damaged or too large, and throws then.
/// The entries view `unpacked`, which the caller keeps. A folder part of a name is dropped.
std::vector<Entry> ReadPack(std::string_view gzipBytes, Bytes& unpacked);
/// Writes every entry directly into `dir`, after reading the whole pack. Throws when the pack is damaged or too large,
/// and then writes nothing. Once `stop` has been requested it writes no further file, and throws `WorkStopped`.
void UnpackGzipToFolder(std::string_view gzipBytes, const std::string& dir, const std::stop_token& stop = {},
                        FileCount* count = nullptr);
std::string ComputeSha256Hex(std::string_view bytes);

}  // namespace CloudSavePack
