#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Text that is not JSON, or JSON that does not fit its record. The message never quotes the text.
struct JsonError : std::runtime_error {
  using runtime_error::runtime_error;
};

class JsonValue;
struct JsonMember;
/// A number that this build would not write back as it came: one beyond a double or beyond 64 bits, or one not in its
/// shortest form, such as `1.50` or `-0.0`. It keeps its text, and reads as the double nearest to it, which may be
/// infinite. Only `JsonValue::Parse` makes one, so that a value of a newer build is written back as it was.
struct JsonNumberText {
  std::string text;
  double nearest = 0;

  bool operator==(const JsonNumberText& other) const { return text == other.text; }
};
/// A string that this build would not write back as it came: one with escapes that the writer would write in other
/// text, such as `\n`, `\/` or `\u00e9`, or with a lone half of a surrogate pair, which JSON allows though no UTF-8
/// holds it. It keeps its text, quotes and all, and reads as its characters, with U+FFFD for each lone half. Only
/// `JsonValue::Parse` makes one, so that a value of another writer is written back as it was.
struct JsonStringText {
  std::string text;
  std::string characters;
  bool hasLoneSurrogate = false;

  bool operator==(const JsonStringText& other) const { return text == other.text; }
};
using JsonArray = std::vector<JsonValue>;
/// Named values in their order, written like `{{"level_id", 3}, {"is_new_user", true}}`.
using JsonObject = std::vector<JsonMember>;

/// Any JSON value, for data that has no record: the properties of an event, a table of sizes.
class JsonValue {
 public:
  /// Null.
  JsonValue();
  JsonValue(bool value);
  JsonValue(std::int64_t value);
  template <std::integral Integer>
  JsonValue(Integer value);
  /// Keeps the float's shortest decimal form, so that 0.1f is written as 0.1.
  JsonValue(float value);
  JsonValue(double value);
  JsonValue(const char* value);
  JsonValue(std::string_view value);
  JsonValue(std::string value);
  JsonValue(JsonArray value);
  JsonValue(JsonObject value);
  JsonValue(JsonNumberText value);
  JsonValue(JsonStringText value);

  /// Throws `JsonError`.
  static JsonValue Parse(std::string_view text);

  bool IsNull() const { return value_.index() == 0; }
  /// Null unless the value is a `T`: bool, std::int64_t, double, std::string, `JsonArray`, `JsonObject`,
  /// `JsonNumberText` or `JsonStringText`. A number kept as its text is also a double, the nearest one, and a string
  /// kept as its text is also a string, of its characters.
  template <class T>
  const T* As() const {
    if constexpr (std::same_as<T, double>) {
      if (const auto* number = std::get_if<JsonNumberText>(&value_)) return &number->nearest;
    }
    if constexpr (std::same_as<T, std::string>) {
      if (const auto* kept = std::get_if<KeptString>(&value_)) return &(*kept)->characters;
    }
    if constexpr (std::same_as<T, JsonStringText>) {
      const auto* kept = std::get_if<KeptString>(&value_);
      return kept ? kept->get() : nullptr;
    } else {
      return std::get_if<T>(&value_);
    }
  }
  /// A member of an object. One that is not there reads as null.
  const JsonValue& operator[](std::string_view key) const;
  /// The same, among the members of an object.
  static const JsonValue& Member(const JsonObject& members, std::string_view key);

  /// Compact JSON text.
  std::string Dump() const;
  /// For a reader of the log: like `Dump`, but a string comes without its quotes.
  std::string ToString() const;

  bool operator==(const JsonValue& other) const;

 private:
  friend class JsonWriter;
  // Shared, as it never changes: such strings are few, and the value stays as small as it was without them.
  using KeptString = std::shared_ptr<const JsonStringText>;
  std::variant<std::monostate, bool, std::int64_t, double, std::string, JsonArray, JsonObject, JsonNumberText,
               KeptString>
      value_;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  /// The key as it came, when this build would write it in other text; the key holds its characters.
  std::shared_ptr<const JsonStringText> keyText = nullptr;

  bool operator==(const JsonMember& other) const {
    const auto text = [](const JsonMember& member) { return member.keyText ? member.keyText->text : member.key; };
    return text(*this) == text(other) && value == other.value;
  }
};

template <std::integral Integer>
JsonValue::JsonValue(Integer value) : JsonValue(static_cast<std::int64_t>(value)) {}

/// Builds compact JSON text piece by piece, with no tree in between, and puts the commas in.
class JsonWriter {
 public:
  /// The bracket is one of `{`, `[`, `]` and `}`.
  void Open(char bracket);
  void Close(char bracket);
  void Key(std::string_view key);
  /// A key and its value, the key in the text that it came in.
  void Member(const JsonMember& member);

  void Null();
  void Bool(bool value);
  void Number(std::int64_t value);
  /// JSON has no infinity and no NaN: they become null.
  void Number(float value);
  void Number(double value);
  /// Malformed UTF-8 is replaced, so that the text can always be read back.
  void String(std::string_view value);
  void Value(const JsonValue& value);

  std::string TakeText() { return std::move(text_); }

 private:
  void Token(std::string_view token);

  std::string text_;
  bool needsComma_ = false;
};
