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

/// Turns the parser's events into a tree.
class TreeBuilder : public nlohmann::json::json_sax_t {
 public:
  JsonValue TakeRoot() { return std::move(open_.front().members.front().value); }

  bool null() override { return Add({}); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(std::int64_t value) override { return Add(value); }
  bool number_unsigned(std::uint64_t value) override {
    return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(); }
  bool start_array(size_t) override { return Open(); }
  bool key(std::string& key) override {
    open_.back().nextKey = std::move(key);
    return true;
  }
  bool end_object() override { return Add(Close()); }
  bool end_array() override {
    JsonArray elements;
    for (JsonMember& member : Close()) elements.push_back(std::move(member.value));
    return Add(std::move(elements));
  }
  // The parser's own message quotes the text, which may hold a secret.
  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    throw JsonError(fmt::format("invalid JSON at byte {}", position));
  }

 private:
  struct Container {
    JsonObject members;
    std::string nextKey;
  };

  bool Add(JsonValue value) {
    open_.back().members.push_back({std::exchange(open_.back().nextKey, {}), std::move(value)});
    return true;
  }
  bool Open() {
    if (open_.size() > kMaxDepth) throw JsonError("JSON is nested too deeply");
    open_.emplace_back();
    return true;
  }
  JsonObject Close() {
    JsonObject members = std::move(open_.back().members);
    open_.pop_back();
    return members;
  }

  std::vector<Container> open_{1};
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

JsonValue JsonValue::Parse(std::string_view text) {
  TreeBuilder builder;
  nlohmann::json::sax_parse(text, &builder);
  return builder.TakeRoot();
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kNull;
  const JsonObject* members = As<JsonObject>();
  if (!members) return kNull;
  // Of two members with one name, the later counts.
  const auto found = std::find_if(members->rbegin(), members->rend(), [&](auto& member) { return member.key == key; });
  return found == members->rend() ? kNull : found->value;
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
