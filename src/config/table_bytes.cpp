/*
 * Turns a table file's bytes into values and back, with one variable-length integer code at its
 * core, which a string's length uses too. Floats are always four bytes, the least significant
 * first. Reads pass the bounds check in `ReadByte` or the one in `ReadString`, so a short file
 * ends in an exception.
 */
#include "config/table_bytes.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kMaxFollowingBytes = 4;

}  // namespace

std::uint32_t TableByteReader::ReadByte() {
  if (Remaining() == 0) throw TableFormatError();
  return static_cast<std::uint8_t>(bytes_[position_++]);
}

int TableByteReader::ReadInt() {
  const std::uint32_t first = ReadByte();
  // Bytes 0x81 0x2C: one leading one, so one byte follows; 0x81 & 0x3F is 1, and 1 << 8 | 0x2C is
  // 300.
  const int following = std::min(std::countl_one(static_cast<std::uint8_t>(first)), kMaxFollowingBytes);
  // In the longest form, the bits of the first byte are shifted out.
  std::uint32_t value = first & 0x7Fu >> following;
  for (int i = 0; i < following; ++i) value = value << 8 | ReadByte();
  return static_cast<int>(value);
}

int TableByteReader::ReadSize() {
  const int size = ReadInt();
  if (size < 0) throw TableFormatError();
  return size;
}

float TableByteReader::ReadFloat() {
  std::uint32_t bits = 0;
  for (int shift = 0; shift < 32; shift += 8) bits |= ReadByte() << shift;
  return std::bit_cast<float>(bits);
}

std::string TableByteReader::ReadString() {
  const size_t length = ReadSize();
  if (length > Remaining()) throw TableFormatError();
  position_ += length;
  return bytes_.substr(position_ - length, length);
}

void TableByteWriter::WriteInt(int value) {
  // Held in 64 bits because a negative value needs four following bytes, and the shift by 32 would
  // be undefined on a 32-bit type.
  const std::uint64_t bits = static_cast<std::uint32_t>(value);
  int following = 0;
  while (following < kMaxFollowingBytes && bits >> 7 * (following + 1) != 0) ++following;
  bytes_ += static_cast<char>(0xFF00 >> following | bits >> 8 * following);
  while (following-- > 0) bytes_ += static_cast<char>(bits >> 8 * following);
}

void TableByteWriter::WriteFloat(float value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(std::bit_cast<std::uint32_t>(value) >> shift);
}

void TableByteWriter::WriteString(std::string_view value) {
  WriteInt(value.size());
  bytes_ += value;
}
