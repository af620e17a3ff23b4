#include "engine/io/json_value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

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

// The library's parser refuses the whole text for one number beyond a double, which a newer build may write, so the
// tree is read by a loop of our own from the library's lexer.
using Lexer = nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>;
using Lexed = Lexer::token_type;

/// The number that the lexer has just read. One that this build would write back in other text keeps its own.
JsonValue NumberRead(Lexed token, Lexer& lexer) {
  std::string& text = lexer.get_string();
  switch (token) {
    case Lexed::value_integer:
      // The writer gives a negative zero the text -0, the shortest that keeps its sign. Read as the integer 0, it would
      // be written as 0 the next time, and a file would need two writes to settle; read as the double that it came
      // from, one write is a fixed point. No other integer text of JSON reads back in other text.
      return text == "-0" ? JsonValue(-0.0) : JsonValue(lexer.get_number_integer());
    case Lexed::value_unsigned:
      if (std::in_range<std::int64_t>(lexer.get_number_unsigned()))
        return static_cast<std::int64_t>(lexer.get_number_unsigned());
      return JsonNumberText{std::move(text), static_cast<double>(lexer.get_number_unsigned())};
    default: {
      const double number = lexer.get_number_float();
      if (std::isfinite(number) && NumberText(number).View() == text) return number;
      return JsonNumberText{std::move(text), number};
    }
  }
}

/// Reads the text into a tree, token by token.
class TreeReader {
 public:
  explicit TreeReader(std::string_view text)
      : lexer_(nlohmann::detail::input_adapter(text.data(), text.data() + text.size())) {}

  JsonValue Read() {
    Lexed token = lexer_.scan();
    for (;;) {
      // `token` begins a value.
      JsonValue value;
      switch (token) {
        case Lexed::begin_array:
        case Lexed::begin_object:
          if (open_.size() >= kMaxDepth) throw JsonError("JSON is nested too deeply");
          open_.push_back({.isObject = token == Lexed::begin_object});
          token = lexer_.scan();
          if (token == End()) {
            value = Close();
            break;
          }
          if (open_.back().isObject) token = ReadKey(token);
          continue;
        case Lexed::literal_null:
          break;
        case Lexed::literal_true:
        case Lexed::literal_false:
          value = token == Lexed::literal_true;
          break;
        case Lexed::value_string:
          value = std::move(lexer_.get_string());
          break;
        case Lexed::value_integer:
        case Lexed::value_unsigned:
        case Lexed::value_float:
          value = NumberRead(token, lexer_);
          break;
        default:
          throw Invalid();
      }
      // `value` is whole: it goes into its container, and each container that ends after it is whole in turn.
      for (;;) {
        if (open_.empty()) {
          if (lexer_.scan() != Lexed::end_of_input) throw Invalid();
          return value;
        }
        Container& container = open_.back();
        container.members.push_back({std::move(container.key), std::move(value)});
        token = lexer_.scan();
        if (token == Lexed::value_separator) {
          token = lexer_.scan();
          if (container.isObject) token = ReadKey(token);
          break;
        }
        if (token != End()) throw Invalid();
        value = Close();
      }
    }
  }

 private:
  struct Container {
    JsonObject members;
    std::string key;
    bool isObject = false;
  };

  Lexed End() const { return open_.back().isObject ? Lexed::end_object : Lexed::end_array; }

  /// Takes the key and its colon, and gives the token after them.
  Lexed ReadKey(Lexed token) {
    if (token != Lexed::value_string) throw Invalid();
    open_.back().key = std::move(lexer_.get_string());
    if (lexer_.scan() != Lexed::name_separator) throw Invalid();
    return lexer_.scan();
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

  // The lexer's own message quotes the text, which may hold a secret.
  JsonError Invalid() const {
    return JsonError(fmt::format("invalid JSON at byte {}", lexer_.get_position().chars_read_total));
  }

  Lexer lexer_;
  std::vector<Container> open_;
};

bool IsPlain(unsigned char byte) { return byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\'; }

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

bool JsonValue::operator==(const JsonValue& other) const { return value_ == other.value_; }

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
        } else if constexpr (std::same_as<T, JsonObject>) {
          Open('{');
          for (const JsonMember& member : held) {
            Key(member.key);
            Value(member.value);
          }
          Close('}');
        } else {
          Number(held);
        }
      },
      value.value_);
}
