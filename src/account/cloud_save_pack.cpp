/*
 * Turns an account folder's save files into one gzip stream, and such a stream back into files.
 * Packing and reading meet in the length helpers, so a change to the byte layout must be made in
 * both directions at once. Both directions keep the same limits on entries and unpacked bytes.
 * Unpacking parses the whole stream into entries first and only then writes.
 */
#include "account/cloud_save_pack.h"

#include <fmt/core.h>

#include <cstdint>
#include <stdexcept>

#include "engine/core/off_main_thread.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"

namespace CloudSavePack {
namespace {

using NameLength = std::int32_t;
using ContentLength = std::int64_t;

constexpr NameLength kLongestName = 1024;

/// A file's content goes to the compressor in pieces of this size, with a look at the stop between them.
constexpr size_t kPackedPiece = size_t{1} << 20;

template <class Length>
Bytes LengthOf(std::string_view field) {
  Bytes length;
  // Byte i is the size shifted right by 8 * i, whatever the machine's own byte order: a size of
  // 300 becomes 2C 01 00 00 in a 4-byte field.
  for (size_t i = 0; i < sizeof(Length); ++i) length += static_cast<char>(std::uint64_t{field.size()} >> (8 * i));
  return length;
}

// Cuts `count` bytes off the front and moves `rest` past them. The result still points into the
// caller's buffer.
std::string_view Take(std::string_view& rest, std::uint64_t count) {
  if (count > rest.size()) throw std::runtime_error("unexpected EOF in gzip body");
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(count);
  return taken;
}

template <class Length>
Length TakeLength(std::string_view& rest) {
  std::uint64_t value = 0;
  const std::string_view bytes = Take(rest, sizeof(Length));
  // The unsigned cast keeps a byte of 0x80 or more from spreading its sign over the higher bits.
  // Four FF bytes read as a `NameLength` give -1, which `ReadPack` refuses.
  for (size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return static_cast<Length>(value);
}

std::string BareName(std::string_view name) {
  // With no separator, `npos` + 1 wraps to 0 and the whole name stays; "a/b.es3" gives "b.es3",
  // and "a/" leaves nothing and is refused.
  const std::string_view bare = name.substr(name.find_last_of("/\\") + 1);
  if (bare.empty() || bare == "." || bare == ".." || name.find('\0') != name.npos) {
    throw std::runtime_error("an entry's name is no file name");
  }
  return std::string(bare);
}

}  // namespace

Bytes PackAccountFolderToGzip(const std::string& dir, const std::stop_token& stop, FileCount* count) {
  if (!Files::IsFolder(dir)) throw std::runtime_error("there is no folder " + dir);
  const std::vector<std::string> names = Files::List(dir, kSaveSuffix);
  if (names.size() > kMostEntries) {
    throw FolderTooLarge(fmt::format("{} save files, more than {}", names.size(), kMostEntries));
  }
  if (count) count->whole = names.size();
  Gzip::Compressor gzip;
  size_t packed = 0;
  for (const std::string& name : names) {
    ThrowIfStopped(stop);
    const Bytes content = Files::Read(dir + "/" + name);
    // The length fields count too, since `ReadPack` holds the whole unpacked stream to this limit:
    // an 8-byte name with 100 bytes of content adds 120.
    packed += sizeof(NameLength) + name.size() + sizeof(ContentLength) + content.size();
    if (packed > kLargestContent) throw FolderTooLarge(fmt::format("more than {} bytes", kLargestContent));
    gzip.Add(LengthOf<NameLength>(name) + name + LengthOf<ContentLength>(content));
    for (size_t start = 0; start < content.size(); start += kPackedPiece) {
      ThrowIfStopped(stop);
      gzip.Add(std::string_view(content).substr(start, kPackedPiece));
    }
    if (count) ++count->done;
  }
  return gzip.Finish();
}

std::vector<Entry> ReadPack(std::string_view gzipBytes, Bytes& unpacked) {
  unpacked = Gzip::Decompress(gzipBytes, kLargestContent);
  std::vector<Entry> entries;
  for (std::string_view rest = unpacked; rest.size() >= sizeof(NameLength);) {
    // Checked before an entry is parsed, so a pack with exactly the limit passes.
    if (entries.size() == kMostEntries) {
      throw std::runtime_error(fmt::format("the pack holds more than {} entries", kMostEntries));
    }
    const auto nameLength = TakeLength<NameLength>(rest);
    if (nameLength < 1 || nameLength > kLongestName) {
      throw std::runtime_error(fmt::format("invalid name length: {}", nameLength));
    }
    const std::string_view name = Take(rest, nameLength);
    const auto contentLength = TakeLength<ContentLength>(rest);
    if (contentLength < 0) throw std::runtime_error(fmt::format("invalid content length: {}", contentLength));
    entries.push_back({BareName(name), Take(rest, contentLength)});
  }
  return entries;
}

void UnpackGzipToFolder(std::string_view gzipBytes, const std::string& dir, const std::stop_token& stop,
                        FileCount* count) {
  Bytes unpacked;
  const std::vector<Entry> entries = ReadPack(gzipBytes, unpacked);
  if (count) count->whole = entries.size();
  for (const Entry& entry : entries) {
    // A stop here leaves the files already written; `WritePack` then deletes the folder.
    ThrowIfStopped(stop);
    Files::Write(dir + "/" + entry.name, entry.content);
    if (count) ++count->done;
  }
}

std::string ComputeSha256Hex(std::string_view bytes) { return Crypto::Sha256Hex(bytes); }

}  // namespace CloudSavePack
