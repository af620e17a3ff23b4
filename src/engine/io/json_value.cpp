#include "engine/io/json_value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/io/utf8.h"

namespace {

/// Deeper text is refused: freeing or writing its tree would overflow the stack.
constexpr size_t kMaxDepth = 64;

/// The shortest text that reads back as the same number.
class NumberText {
 public:
  explicit NumberText(auto number) : end_(std::to_chars(text_, std::end(text_), number).ptr) {}
  std::string_view View() const { return {text_, end_}; }

 private:
  char text_[32];
  const char* end_;
};

bool IsPlain(unsigned char byte) { return byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\'; }

/// The writer's text of a string, quotes and all.
std::string WrittenText(std::string_view characters) {
  JsonWriter writer;
  writer.String(characters);
  return writer.TakeText();
}

enum class Token { BeginArray, EndArray, BeginObject, EndObject, Colon, Comma, Null, True, False, String, Number, End };

/// Cuts JSON text into tokens. Our own rather than a library's: a library's refuses the whole text for a lone half of
/// a surrogate pair, which JSON allows and another writer may have put under a key of its own, and it gives no string
/// as it came.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;
  }

  /// Throws `JsonError` for what begins no token.
  Token Scan() {
    while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
    if (position_ == text_.size()) return Token::End;
    tokenStart_ = position_;
    switch (text_[position_++]) {
      case '[':
        return Token::BeginArray;
      case ']':
        return Token::EndArray;
      case '{':
        return Token::BeginObject;
      case '}':
        return Token::EndObject;
      case ':':
        return Token::Colon;
      case ',':
        return Token::Comma;
      case 'n':
        return Literal("ull", Token::Null);
      case 't':
        return Literal("rue", Token::True);
      case 'f':
        return Literal("alse", Token::False);
      case '"':
        return ScanString();
      default:
        --position_;
        return ScanNumber();
    }
  }

  /// The text of the token just read.
  std::string_view Text() const { return text_.substr(tokenStart_, position_ - tokenStart_); }
  /// Of the string just read.
  std::string& Characters() { return characters_; }
  bool HasEscapes() const { return hasEscapes_; }
  bool HasLoneSurrogate() const { return hasLoneSurrogate_; }
  /// Of the number just read: whether it has neither a fraction nor an exponent.
  bool IsWhole() const { return isWhole_; }

  /// Bytes are counted from 1. The message never quotes the text, which may hold a secret.
  [[noreturn]] void Fail(size_t at) const { throw JsonError(fmt::format("invalid JSON at byte {}", at)); }
  /// At the byte that the lexer has come to.
  [[noreturn]] void FailHere() const { Fail(std::min(position_, text_.size()) + 1); }
  size_t Position() const { return position_; }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  unsigned char At(size_t position) const { return position < text_.size() ? text_[position] : 0; }

  Token Literal(std::string_view rest, Token token) {
    if (text_.substr(position_, rest.size()) != rest) FailHere();
    position_ += rest.size();
    return token;
  }

  void SkipDigits() {
    if (!IsDigit(At(position_))) FailHere();
    while (IsDigit(At(position_))) ++position_;
  }

  Token ScanNumber() {
    if (At(position_) == '-') ++position_;
    if (At(position_) == '0') {
      ++position_;
    } else {
      SkipDigits();
    }
    isWhole_ = true;
    if (At(position_) == '.') {
      ++position_;
      SkipDigits();
      isWhole_ = false;
    }
    if (At(position_) == 'e' || At(position_) == 'E') {
      ++position_;
      if (At(position_) == '+' || At(position_) == '-') ++position_;
      SkipDigits();
      isWhole_ = false;
    }
    return Token::Number;
  }

  /// The length of the UTF-8 character that begins at `position_`, or 0 when it is malformed.
  size_t CharacterLength() const {
    const unsigned char lead = At(position_);
    const auto follows = [&](size_t offset, unsigned char low = 0x80, unsigned char high = 0xBF) {
      const unsigned char byte = At(position_ + offset);
      return byte >= low && byte <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
      // No overlong form, and no half of a surrogate pair.
      const bool second = lead == 0xE0 ? follows(1, 0xA0) : lead == 0xED ? follows(1, 0x80, 0x9F) : follows(1);
      return second && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      const bool second = lead == 0xF0 ? follows(1, 0x90) : lead == 0xF4 ? follows(1, 0x80, 0x8F) : follows(1);
      return second && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
  }

  static int DigitValue(unsigned char digit) {
    if (IsDigit(digit)) return digit - '0';
    const unsigned char lower = digit | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
  }

  /// The four hexadecimal digits at `position`, or -1.
  int CodeUnitAt(size_t position) const {
    int unit = 0;
    for (size_t end = position + 4; position < end; ++position) {
      const int value = DigitValue(At(position));
      if (value < 0) return -1;
      unit = unit * 16 + value;
    }
    return unit;
  }

  void ScanEscape() {
    static constexpr std::string_view kEscapes = "\"\\/bfnrt", kMeanings = "\"\\/\b\f\n\r\t";
    hasEscapes_ = true;
    const char escape = At(position_++);
    if (const size_t found = kEscapes.find(escape); found != kEscapes.npos) {
      characters_ += kMeanings[found];
      return;
    }
    if (escape != 'u') Fail(position_);
    const int unit = CodeUnitAt(position_);
    if (unit < 0) FailHere();
    position_ += 4;
    char32_t character = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && At(position_) == '\\' && At(position_ + 1) == 'u') {
      const int low = CodeUnitAt(position_ + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        character = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        position_ += 6;
      }
    }
    if (character >= 0xD800 && character <= 0xDFFF) {
      hasLoneSurrogate_ = true;
      character = Utf8::kReplacement;
    }
    Utf8::Append(characters_, character);
  }

  Token ScanString() {
    characters_.clear();
    hasEscapes_ = hasLoneSurrogate_ = false;
    for (;;) {
      const size_t plain = position_;
      while (position_ < text_.size() && IsPlain(text_[position_])) ++position_;
      characters_.append(text_, plain, position_ - plain);
      const unsigned char byte = At(position_);
      if (position_ == text_.size() || byte < ' ') FailHere();
      ++position_;
      if (byte == '"') return Token::String;
      if (byte == '\\') {
        ScanEscape();
      } else {
        --position_;
        const size_t length = CharacterLength();
        if (length == 0) FailHere();
        characters_.append(text_, position_, length);
        position_ += length;
      }
    }
  }

  std::string_view text_;
  size_t position_ = 0;
  size_t tokenStart_ = 0;
  std::string characters_;
  bool hasEscapes_ = false;
  bool hasLoneSurrogate_ = false;
  bool isWhole_ = true;
};

/// The number that the lexer has just read. One that this build would write back in other text keeps its own.
JsonValue NumberRead(std::string_view text, bool isWhole) {
  const char* const end = text.data() + text.size();
  if (isWhole) {
    std::int64_t whole = 0;
    if (std::from_chars(text.data(), end, whole).ec == std::errc()) {
      // The writer gives a negative zero the text -0, the shortest that keeps its sign. Read as the integer 0, it
      // would be written as 0 the next time, and a file would need two writes to settle; read as the double that it
      // came from, one write is a fixed point. A whole-number field reads it as 0.
      return text == "-0" ? JsonValue(-0.0) : JsonValue(whole);
    }
  }
  double number = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // Beyond a double, or too close to 0 for one: the nearest is infinite, or 0 or a subnormal.
  if (error != std::errc() || stop != end) number = std::strtod(std::string(text).c_str(), nullptr);
  if (!isWhole && std::isfinite(number) && NumberText(number).View() == text) return number;
  return JsonNumberText{std::string(text), number};
}

/// Reads the text into a tree, token by token.
class TreeReader {
 public:
  explicit TreeReader(std::string_view text) : lexer_(text) {}

  JsonValue Read() {
    Token token = lexer_.Scan();
    for (;;) {
      // `token` begins a value.
      JsonValue value;
      switch (token) {
        case Token::BeginArray:
        case Token::BeginObject:
          if (open_.size() >= kMaxDepth) throw JsonError("JSON is nested too deeply");
          open_.push_back({.isObject = token == Token::BeginObject});
          token = lexer_.Scan();
          if (token == End()) {
            value = Close();
            break;
          }
          if (open_.back().isObject) token = ReadKey(token);
          continue;
        case Token::Null:
          break;
        case Token::True:
        case Token::False:
          value = token == Token::True;
          break;
        case Token::String:
          value = StringRead();
          break;
        case Token::Number:
          value = NumberRead(lexer_.Text(), lexer_.IsWhole());
          break;
        default:
          Invalid();
      }
      // `value` is whole: it goes into its container, and each container that ends after it is whole in turn.
      for (;;) {
        if (open_.empty()) {
          if (lexer_.Scan() != Token::End) Invalid();
          return value;
        }
        Container& container = open_.back();
        container.members.push_back(
            {std::move(container.key), std::move(value), std::exchange(container.keyText, nullptr)});
        token = lexer_.Scan();
        if (token == Token::Comma) {
          token = lexer_.Scan();
          if (container.isObject) token = ReadKey(token);
          break;
        }
        if (token != End()) Invalid();
        value = Close();
      }
    }
  }

 private:
  struct Container {
    JsonObject members;
    std::string key;
    std::shared_ptr<const JsonStringText> keyText;
    bool isObject = false;
  };

  Token End() const { return open_.back().isObject ? Token::EndObject : Token::EndArray; }

  /// The string just read. One with escapes that the writer would not write keeps its text.
  std::variant<std::string, JsonStringText> StringOrText() {
    std::string& characters = lexer_.Characters();
    if (lexer_.HasEscapes() && (lexer_.HasLoneSurrogate() || WrittenText(characters) != lexer_.Text()))
      return JsonStringText{std::string(lexer_.Text()), std::move(characters), lexer_.HasLoneSurrogate()};
    return std::move(characters);
  }

  JsonValue StringRead() {
    auto string = StringOrText();
    if (auto* text = std::get_if<JsonStringText>(&string)) return std::move(*text);
    return std::move(std::get<std::string>(string));
  }

  /// Takes the key and its colon, and gives the token after them.
  Token ReadKey(Token token) {
    if (token != Token::String) Invalid();
    Container& container = open_.back();
    auto key = StringOrText();
    if (auto* text = std::get_if<JsonStringText>(&key)) {
      container.key = text->characters;
      container.keyText = std::make_shared<const JsonStringText>(std::move(*text));
    } else {
      container.key = std::move(std::get<std::string>(key));
    }
    if (lexer_.Scan() != Token::Colon) Invalid();
    return lexer_.Scan();
  }

  JsonValue Close() {
    Container container = std::move(open_.back());
    open_.pop_back();
    if (container.isObject) return std::move(container.members);
    JsonArray elements;
    elements.reserve(container.members.size());
    for (JsonMember& member : container.members) elements.push_back(std::move(member.value));
    return elements;
  }

  /// At the last byte of the token just read.
  [[noreturn]] void Invalid() const { lexer_.Fail(lexer_.Position()); }

  Lexer lexer_;
  std::vector<Container> open_;
};

}  // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(bool value) : value_(value) {}
JsonValue::JsonValue(std::int64_t value) : value_(value) {}
JsonValue::JsonValue(float value) : value_(0.0) {
  const NumberText text(value);
  std::from_chars(text.View().begin(), text.View().end(), std::get<double>(value_));
}
JsonValue::JsonValue(double value) : value_(value) {}
JsonValue::JsonValue(const char* value) : value_(std::string(value)) {}
JsonValue::JsonValue(std::string_view value) : value_(std::string(value)) {}
JsonValue::JsonValue(std::string value) : value_(std::move(value)) {}
JsonValue::JsonValue(JsonArray value) : value_(std::move(value)) {}
JsonValue::JsonValue(JsonObject value) : value_(std::move(value)) {}
JsonValue::JsonValue(JsonNumberText value) : value_(std::move(value)) {}
JsonValue::JsonValue(JsonStringText value) : value_(std::make_shared<const JsonStringText>(std::move(value))) {}

JsonValue JsonValue::Parse(std::string_view text) { return TreeReader(text).Read(); }

const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kNull;
  return As<JsonObject>() ? Member(*As<JsonObject>(), key) : kNull;
}

const JsonValue& JsonValue::Member(const JsonObject& members, std::string_view key) {
  static const JsonValue kNull;
  // Of two members with one name, the later counts.
  const auto found = std::find_if(members.rbegin(), members.rend(), [&](auto& member) { return member.key == key; });
  return found == members.rend() ? kNull : found->value;
}

std::string JsonValue::Dump() const {
  JsonWriter writer;
  writer.Value(*this);
  return writer.TakeText();
}

std::string JsonValue::ToString() const { return As<std::string>() ? *As<std::string>() : Dump(); }

bool JsonValue::operator==(const JsonValue& other) const {
  const JsonStringText* text = As<JsonStringText>();
  const JsonStringText* otherText = other.As<JsonStringText>();
  if (text || otherText) return text && otherText && *text == *otherText;
  return value_ == other.value_;
}

void JsonWriter::Token(std::string_view token) {
  if (std::exchange(needsComma_, true)) text_ += ',';
  text_ += token;
}

void JsonWriter::Open(char bracket) {
  Token({&bracket, 1});
  needsComma_ = false;
}

void JsonWriter::Close(char bracket) {
  text_ += bracket;
  needsComma_ = true;
}

void JsonWriter::Key(std::string_view key) {
  String(key);
  text_ += ':';
  needsComma_ = false;
}

void JsonWriter::Member(const JsonMember& member) {
  if (member.keyText) {
    Token(member.keyText->text);
    text_ += ':';
    needsComma_ = false;
  } else {
    Key(member.key);
  }
  Value(member.value);
}

void JsonWriter::Null() { Token("null"); }
void JsonWriter::Bool(bool value) { Token(value ? "true" : "false"); }
void JsonWriter::Number(std::int64_t value) { Token(NumberText(value).View()); }
void JsonWriter::Number(float value) { std::isfinite(value) ? Token(NumberText(value).View()) : Null(); }
void JsonWriter::Number(double value) { std::isfinite(value) ? Token(NumberText(value).View()) : Null(); }

void JsonWriter::String(std::string_view value) {
  Token("\"");
  for (size_t position = 0; position < value.size();) {
    const size_t start = position;
    while (position < value.size() && IsPlain(value[position])) ++position;
    text_.append(value, start, position - start);
    if (position == value.size()) break;
    const char32_t character = Utf8::Next(value, position);
    if (character < ' ') {
      text_ += fmt::format("\\u{:04x}", static_cast<int>(character));
    } else {
      if (character == '"' || character == '\\') text_ += '\\';
      Utf8::Append(text_, character);
    }
  }
  text_ += '"';
}

void JsonWriter::Value(const JsonValue& value) {
  std::visit(
      [this]<class T>(const T& held) {
        if constexpr (std::same_as<T, std::monostate>) {
          Null();
        } else if constexpr (std::same_as<T, bool>) {
          Bool(held);
        } else if constexpr (std::same_as<T, std::string>) {
          String(held);
        } else if constexpr (std::same_as<T, JsonArray>) {
          Open('[');
          for (const JsonValue& element : held) Value(element);
          Close(']');
        } else if constexpr (std::same_as<T, JsonNumberText>) {
          Token(held.text);
        } else if constexpr (std::same_as<T, JsonValue::KeptString>) {
          Token(held->text);
        } else if constexpr (std::same_as<T, JsonObject>) {
          Open('{');
          for (const JsonMember& member : held) Member(member);
          Close('}');
        } else {
          Number(held);
        }
      },
      value.value_);
}
