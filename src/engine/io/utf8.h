#pragma once

#include <string>
#include <string_view>

/// Text is kept as UTF-8, and its length is counted in UTF-16 units. A malformed byte reads as U+FFFD.
namespace Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `position`, which must be inside the text, and moves `position` past it.
char32_t Next(std::string_view text, size_t& position);
std::u32string Decode(std::string_view text);

void Append(std::string& text, char32_t character);
std::string Encode(std::u32string_view characters);

/// The length in UTF-16 units.
int Length(char32_t character);
int Length(std::string_view text);
/// The longest start of the text that has at most `length` UTF-16 units and splits no character.
std::string_view Prefix(std::string_view text, int length);

}  // namespace Utf8
