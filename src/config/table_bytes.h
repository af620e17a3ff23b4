#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/bytes.h"

/// A table file that is cut short or damaged. The reader gives no message; `cfg::Tables` adds the file's name.
class TableFormatError : public std::runtime_error {
 public:
  explicit TableFormatError(const std::string& message = "") : runtime_error(message) {}
};

/// Decodes the values of a table file. A read that needs more bytes than remain throws `TableFormatError`.
class TableByteReader {
 public:
  explicit TableByteReader(Bytes bytes) : bytes_(std::move(bytes)) {}

  bool ReadBool() { return ReadByte() != 0; }
  /// One to five bytes, the most significant first. The leading ones of the first say how many follow.
  int ReadInt();
  /// A count, which is never negative.
  int ReadSize();
  float ReadFloat();
  std::string ReadString();

  size_t Remaining() const { return bytes_.size() - position_; }

 private:
  std::uint32_t ReadByte();

  Bytes bytes_;
  size_t position_ = 0;
};

/// Encodes what `TableByteReader` decodes, in the shortest form.
class TableByteWriter {
 public:
  void WriteBool(bool value) { bytes_ += static_cast<char>(value); }
  void WriteInt(int value);
  void WriteFloat(float value);
  void WriteString(std::string_view value);

  const Bytes& Written() const { return bytes_; }

 private:
  Bytes bytes_;
};
