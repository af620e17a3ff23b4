#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json_fields.h"
#include "engine/io/json_value.h"

/// Records to JSON and back.
///
/// A record is a struct with `JSON_FIELDS`. A field may be a bool, a number, a string, another record, a `JsonValue`, a
/// vector of the geometry header, a time point, or an optional, observable, list, set or map (by string or int) of
/// these. An enum is stored as its number, and needs an `IsValid(value)` beside it that tells which numbers it has.
///
/// Unknown keys are ignored, unless the record keeps them in `UnknownKeys`, with those of its vector fields, and a
/// field that is missing or null keeps its default. A number beyond what its field holds is a misfit, and so is a key
/// that a map has already in other text, a key given twice in a record that keeps unknown keys (the later counts) and
/// a lone half of a surrogate pair in a string that is read (it reads as U+FFFD). A whole number may be written -0.
namespace Json {

/// What becomes of a value of the wrong type, or one out of its type's range.
enum class Misfit {
  Throw,
  /// The field keeps its default; an element of a list or a map, or a member of a map whose key has the wrong
  /// form, is left out.
  Skip,
};

namespace detail {

template <class T>
concept Record = requires { T::kJsonKeys; };
template <class T>
concept Optional = requires(T value) { value.has_value(); };
template <class T>
concept Observed = requires(T value) { value.SetWithoutNotify(value.Value()); };
template <class T>
concept TimePoint = requires(T value) { value.time_since_epoch(); };
template <class T>
concept Coordinates = requires(T value) { value.x + value.y + T::length(); };
template <class T>
concept Map = requires(T value) { value.begin()->second; };

inline constexpr std::string_view kAxes[] = {"x", "y", "z", "w"};

template <Record T>
consteval auto KeysOf() {
  std::array<std::string_view, std::tuple_size_v<decltype(std::declval<T>().JsonFields())>> keys;
  size_t end = 0;
  for (std::string_view& key : keys) {
    const size_t start = T::kJsonKeys.find_first_not_of(", ", end);
    end = T::kJsonKeys.find(',', start);
    key = T::kJsonKeys.substr(start, end - start);
  }
  return keys;
}

template <class T>
void ForEachField(T& record, auto visit) {
  static constexpr auto kKeys = KeysOf<std::remove_const_t<T>>();
  size_t index = 0;
  std::apply([&](auto&... fields) { (visit(kKeys[index++], fields), ...); }, record.JsonFields());
}

/// A key with a lone half of a surrogate pair stands for no string that this build can hold.
inline bool ReadKey(const JsonMember& member, std::string& key) {
  key = member.key;
  return !(member.keyText && member.keyText->hasLoneSurrogate);
}
inline bool ReadKey(const JsonMember& member, int& key) {
  const std::string& text = member.key;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
  return error == std::errc() && end == text.data() + text.size();
}
inline const std::string& KeyText(const std::string& key) { return key; }
inline std::string KeyText(int key) { return std::to_string(key); }

template <class T>
concept KeepsUnknownKeys = requires(T record) {
  { record.unknownKeys } -> std::same_as<UnknownKeys&>;
};

/// Each `Read` tells whether the value fitted, and leaves its target alone when it did not.
class Reader {
 public:
  /// `leftOut`, when given, gathers the paths of the values that were left out.
  explicit Reader(Misfit misfit, std::vector<std::string>* leftOut = nullptr) : misfit_(misfit), leftOut_(leftOut) {}

  template <class T>
  bool ReadField(std::string_view key, const JsonValue& json, T& target) const {
    const Step step(path_, path_.empty() ? "" : ".", key);
    return ReadHere(json, target);
  }

  template <class T>
  bool Read(const JsonValue& json, T& target) const {
    if constexpr (std::same_as<T, JsonValue>) {
      target = json;
      return true;
    } else if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>) {
      if (json.As<T>()) target = *json.As<T>();
      if constexpr (std::same_as<T, std::string>) {
        // It reads with U+FFFD in place of each lone half of a surrogate pair, which a write would not give back.
        if (json.As<JsonStringText>() && json.As<JsonStringText>()->hasLoneSurrogate) Misfits("lone surrogate");
      }
      return json.As<T>() != nullptr;
    } else if constexpr (std::is_arithmetic_v<T>) {
      return ReadNumber(json, target);
    } else if constexpr (std::is_enum_v<T>) {
      return ReadVia<std::underlying_type_t<T>>(json, [&](auto number) {
        if (IsValid(T(number))) target = T(number);
        return IsValid(T(number));
      });
    } else if constexpr (Optional<T>) {
      return ReadVia<typename T::value_type>(json, [&](auto value) { return (target = std::move(value)).has_value(); });
    } else if constexpr (Observed<T>) {
      return ReadVia<std::decay_t<decltype(target.Value())>>(json, [&](auto value) {
        target.SetWithoutNotify(std::move(value));
        return true;
      });
    } else if constexpr (TimePoint<T>) {
      return ReadVia<typename T::rep>(json, [&](auto ticks) {
        target = T(typename T::duration(ticks));
        return true;
      });
    } else if constexpr (Record<T> || Coordinates<T> || Map<T>) {
      if (json.As<JsonObject>()) ReadMembers(json, target);
      return json.As<JsonObject>() != nullptr;
    } else {
      if (json.As<JsonArray>()) ReadElements(*json.As<JsonArray>(), target);
      return json.As<JsonArray>() != nullptr;
    }
  }

 private:
  /// One step further into the value, for as long as it lives: `.key` or `[index]`.
  class Step {
   public:
    Step(std::string& path, std::string_view before, std::string_view name, std::string_view after = "")
        : path_(path), size_(path.size()) {
      ((path += before) += name) += after;
    }
    Step(const Step&) = delete;
    ~Step() { path_.resize(size_); }

   private:
    std::string& path_;
    size_t size_;
  };

  template <class T>
  bool ReadHere(const JsonValue& json, T& target) const {
    if (Read(json, target)) return true;
    if (!json.IsNull()) Misfits("unexpected value");
    return false;
  }

  /// Something here was left out: the read throws, or notes where.
  void Misfits(std::string_view what) const {
    if (misfit_ == Misfit::Throw) throw JsonError(std::string(what) + " at \"" + path_ + '"');
    if (leftOut_) leftOut_->push_back(path_);
  }

  template <class Stored>
  bool ReadVia(const JsonValue& json, auto accept) const {
    Stored stored{};
    return Read(json, stored) && accept(std::move(stored));
  }

  template <class T>
  static bool ReadNumber(const JsonValue& json, T& target) {
    const std::int64_t* whole = json.As<std::int64_t>();
    if constexpr (std::integral<T>) {
      // The text -0, which reads as the double that keeps its sign, is 0 as a whole number.
      if (!whole && json.As<double>() && !json.As<JsonNumberText>() && *json.As<double>() == 0) {
        target = 0;
        return true;
      }
      if (!whole || !std::in_range<T>(*whole)) return false;
      target = static_cast<T>(*whole);
    } else {
      if (!whole && !json.As<double>()) return false;
      // Rounded before it is judged: the shortest text of the largest float is a little larger than that float.
      const T number = whole ? static_cast<T>(*whole) : static_cast<T>(*json.As<double>());
      if (std::isinf(number)) return false;
      target = number;
    }
    return true;
  }

  template <class T>
  void ReadMembers(const JsonValue& json, T& target) const {
    if constexpr (Record<T>) {
      ForEachField(target, [&](std::string_view key, auto& field) { ReadField(key, json[key], field); });
      if constexpr (KeepsUnknownKeys<T>) {
        static constexpr auto kKeys = KeysOf<T>();
        target.unknownKeys = {};
        std::array<bool, kKeys.size()> seen{};
        for (const JsonMember& member : *json.As<JsonObject>()) {
          const size_t field = std::ranges::find(kKeys, member.key) - kKeys.begin();
          if (field == kKeys.size()) {
            target.unknownKeys.members.push_back(member);
          } else if (std::exchange(seen[field], true)) {
            // Of two members with one name the later counts, and the earlier would be lost at the next write.
            const Step step(path_, path_.empty() ? "" : ".", member.key);
            Misfits("key given twice");
          }
        }
        ForEachField(target, [&](std::string_view key, auto& field) {
          using Field = std::decay_t<decltype(field)>;
          if constexpr (Coordinates<Field>) KeepUnknownAxes<Field>(key, json[key], target.unknownKeys.inVectors);
        });
      }
    } else if constexpr (Coordinates<T>) {
      for (int axis = 0; axis < T::length(); ++axis) ReadField(kAxes[axis], json[kAxes[axis]], target[axis]);
    } else {
      target.clear();
      for (const JsonMember& member : *json.As<JsonObject>()) {
        std::decay_t<decltype(target.begin()->first)> key{};
        std::decay_t<decltype(target.begin()->second)> value{};
        const Step step(path_, path_.empty() ? "" : ".", member.key);
        if (!ReadKey(member, key)) {
          // Its value is lost with it, as that of a bad element would be.
          Misfits("unexpected key");
        } else if (target.contains(key)) {
          // Another spelling of a key read already, as "010055" of "10055": the first stays, and this one would be
          // lost at the next write.
          Misfits("key given twice");
        } else if (ReadHere(member.value, value)) {
          target[key] = std::move(value);
        }
      }
    }
  }

  /// The members of a vector's object that name none of its axes go to `kept`, under the vector's key. An axis given
  /// twice is a misfit, as a key of the record is.
  template <Coordinates T>
  void KeepUnknownAxes(std::string_view key, const JsonValue& json, JsonObject& kept) const {
    if (!json.As<JsonObject>()) return;
    JsonObject unknown;
    std::array<bool, T::length()> seen{};
    for (const JsonMember& member : *json.As<JsonObject>()) {
      const size_t axis = std::ranges::find(kAxes, kAxes + T::length(), member.key) - kAxes;
      if (axis == seen.size()) {
        unknown.push_back(member);
      } else if (std::exchange(seen[axis], true)) {
        const Step step(path_, path_.empty() ? "" : ".", key);
        const Step axisStep(path_, ".", member.key);
        Misfits("key given twice");
      }
    }
    if (!unknown.empty()) kept.push_back({std::string(key), std::move(unknown)});
  }

  template <class T>
  void ReadElements(const JsonArray& elements, T& target) const {
    target.clear();
    for (size_t index = 0; index < elements.size(); ++index) {
      typename T::value_type value{};
      const Step step(path_, "[", std::to_string(index), "]");
      if (ReadHere(elements[index], value)) target.insert(target.end(), std::move(value));
    }
  }

  Misfit misfit_;
  std::vector<std::string>* leftOut_;
  /// Where the read has come to, as `levels.3.pastes[2].order`.
  mutable std::string path_;
};

}  // namespace detail

template <class T>
void Write(JsonWriter& writer, const T& value) {
  const auto writeMember = [&](std::string_view key, const auto& member) {
    writer.Key(key);
    Write(writer, member);
  };
  const auto writeAxes = [&]<class Vector>(const Vector& vector) {
    for (int axis = 0; axis < Vector::length(); ++axis) writeMember(detail::kAxes[axis], vector[axis]);
  };
  if constexpr (std::same_as<T, JsonValue>) {
    writer.Value(value);
  } else if constexpr (std::same_as<T, bool>) {
    writer.Bool(value);
  } else if constexpr (std::same_as<T, std::string>) {
    writer.String(value);
  } else if constexpr (std::floating_point<T>) {
    writer.Number(value);
  } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
    writer.Number(static_cast<std::int64_t>(value));
  } else if constexpr (detail::Optional<T>) {
    value ? Write(writer, *value) : writer.Null();
  } else if constexpr (detail::Observed<T>) {
    Write(writer, value.Value());
  } else if constexpr (detail::TimePoint<T>) {
    Write(writer, value.time_since_epoch().count());
  } else if constexpr (detail::Record<T> || detail::Coordinates<T> || detail::Map<T>) {
    writer.Open('{');
    if constexpr (detail::KeepsUnknownKeys<T>) {
      const UnknownKeys& unknown = value.unknownKeys;
      detail::ForEachField(value, [&]<class Field>(std::string_view key, const Field& field) {
        if constexpr (detail::Coordinates<Field>) {
          // The unknown members of a vector, which the record keeps for it, go after its axes.
          writer.Key(key);
          writer.Open('{');
          writeAxes(field);
          const JsonValue& kept = JsonValue::Member(unknown.inVectors, key);
          if (kept.As<JsonObject>()) {
            for (const JsonMember& member : *kept.As<JsonObject>()) writer.Member(member);
          }
          writer.Close('}');
        } else {
          writeMember(key, field);
        }
      });
      for (const JsonMember& member : unknown.members) writer.Member(member);
    } else if constexpr (detail::Record<T>) {
      detail::ForEachField(value, writeMember);
    } else if constexpr (detail::Coordinates<T>) {
      writeAxes(value);
    } else {
      for (const auto& [key, member] : value) writeMember(detail::KeyText(key), member);
    }
    writer.Close('}');
  } else {
    writer.Open('[');
    for (const auto& element : value) Write(writer, element);
    writer.Close(']');
  }
}

/// Compact text, with the keys in the order of the fields.
template <class T>
std::string Write(const T& value) {
  JsonWriter writer;
  Write(writer, value);
  return writer.TakeText();
}

/// Throws `JsonError` when the value as a whole is no `T`. Read an optional where null is allowed.
/// With `Misfit::Skip`, `leftOut` gathers the path of each value inside that was left out, such as `pets[2].name`.
template <class T>
T Read(const JsonValue& json, Misfit misfit = Misfit::Throw, std::vector<std::string>* leftOut = nullptr) {
  T value{};
  const bool fitted = detail::Reader(misfit, leftOut).Read(json, value);
  if (!fitted && !(detail::Optional<T> && json.IsNull())) throw JsonError("unexpected kind of JSON value");
  return value;
}

/// For the log: the first few paths that a read left out, and how many more there were.
inline std::string NameLeftOut(const std::vector<std::string>& paths) {
  constexpr size_t kNamed = 3;
  std::string text;
  for (size_t index = 0; index < std::min(paths.size(), kNamed); ++index) text += (index ? ", " : "") + paths[index];
  if (paths.size() > kNamed) text += " and " + std::to_string(paths.size() - kNamed) + " more";
  return text;
}

template <class T>
T Parse(std::string_view text, Misfit misfit = Misfit::Throw) {
  return Read<T>(JsonValue::Parse(text), misfit);
}

}  // namespace Json
