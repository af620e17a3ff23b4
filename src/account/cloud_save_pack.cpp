#include "account/cloud_save_pack.h"

#include <fmt/core.h>

#include <cstdint>
#include <stdexcept>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"

namespace CloudSavePack {
namespace {

using NameLength = std::int32_t;
using ContentLength = std::int64_t;

constexpr NameLength kLongestName = 1024;

template <class Length>
void Append(Bytes& entries, std::string_view field) {
  for (size_t i = 0; i < sizeof(Length); ++i) entries += static_cast<char>(std::uint64_t{field.size()} >> (8 * i));
  entries += field;
}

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
  for (size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return static_cast<Length>(value);
}

std::string BareName(std::string_view name) {
  const std::string_view bare = name.substr(name.find_last_of("/\\") + 1);
  if (bare.empty() || bare == "." || bare == ".." || name.find('\0') != name.npos) {
    throw std::runtime_error("an entry's name is no file name");
  }
  return std::string(bare);
}

}  // namespace

Bytes PackAccountFolderToGzip(const std::string& dir) {
  if (!Files::IsFolder(dir)) throw std::runtime_error("there is no folder " + dir);
  const std::vector<std::string> names = Files::List(dir, kSaveSuffix);
  if (names.size() > kMostEntries) {
    throw FolderTooLarge(fmt::format("{} save files, more than {}", names.size(), kMostEntries));
  }
  Bytes entries;
  for (const std::string& name : names) {
    Append<NameLength>(entries, name);
    Append<ContentLength>(entries, Files::Read(dir + "/" + name));
    if (entries.size() > kLargestContent) throw FolderTooLarge(fmt::format("more than {} bytes", kLargestContent));
  }
  return Gzip::Compress(entries);
}

std::vector<Entry> ReadPack(std::string_view gzipBytes, Bytes& unpacked) {
  unpacked = Gzip::Decompress(gzipBytes, kLargestContent);
  std::vector<Entry> entries;
  for (std::string_view rest = unpacked; rest.size() >= sizeof(NameLength);) {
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

void UnpackGzipToFolder(std::string_view gzipBytes, const std::string& dir) {
  Bytes unpacked;
  for (const Entry& entry : ReadPack(gzipBytes, unpacked)) Files::Write(dir + "/" + entry.name, entry.content);
}

std::string ComputeSha256Hex(std::string_view bytes) { return Crypto::Sha256Hex(bytes); }

}  // namespace CloudSavePack
