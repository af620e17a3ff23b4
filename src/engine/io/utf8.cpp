/*
 * Converts between UTF-8 and code points, and measures text in UTF-16 units. Decoding, measuring
 * and cutting all step through `Next`, which moves at least one byte even on malformed input, so
 * their loops end.
 */
#include "engine/io/utf8.h"

#include <bit>

namespace {

/// The least character that needs a sequence of 2, 3 and 4 bytes, by that count.
constexpr char32_t kLeastOfSize[] = {0, 0, 0x80, 0x800, 0x10000};

// Surrogate halves, 0xD800 to 0xDFFF, are no characters of their own.
bool IsCharacter(char32_t value) { return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

}  // namespace

namespace Utf8 {

char32_t Next(std::string_view text, size_t& position) {
  const unsigned char lead = text[position++];
  const size_t size = std::countl_one(lead);
  if (size == 0) return lead;
  // A size of 1 is a continuation byte with no lead. `position` is already past the lead, hence
  // `size - 1`.
  if (size == 1 || size > 4 || position + size - 1 > text.size()) return kReplacement;
  char32_t character = lead & (0x7F >> size);
  for (const unsigned char byte : text.substr(position, size - 1)) {
    // `position` still stands just after the lead here, so the bytes behind it are read again: E2
    // 82 41 gives U+FFFD twice, then `A`.
    if ((byte & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (byte & 0x3F);
  }
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes need.
  if (character < kLeastOfSize[size] || !IsCharacter(character)) return kReplacement;
  position += size - 1;
  return character;
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (size_t position = 0; position < text.size();) characters += Next(text, position);
  return characters;
}

void Append(std::string& text, char32_t character) {
  if (!IsCharacter(character)) character = kReplacement;
  int size = 4;
  while (character < kLeastOfSize[size]) --size;
  // For U+20AC the size is 3, and the low byte of 0xFF00 >> 3 is E0. With the top bits, 2, the
  // lead is E2, then 82 and AC follow. The cast drops the higher bits.
  const int leadBits = size == 1 ? 0 : 0xFF00 >> size;
  text += static_cast<char>(leadBits | character >> 6 * (size - 1));
  for (int i = size - 2; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) Append(text, character);
  return text;
}

int Length(char32_t character) { return character > 0xFFFF ? 2 : 1; }

int Length(std::string_view text) {
  int length = 0;
  for (size_t position = 0; position < text.size();) length += Length(Next(text, position));
  return length;
}

std::string_view Prefix(std::string_view text, int length) {
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    length -= Length(Next(text, position));
    // With a length of 2, `a` leaves 1 and a character of two units leaves -1, so only `a` is
    // returned.
    if (length < 0) return text.substr(0, start);
  }
  return text;
}

}  // namespace Utf8
