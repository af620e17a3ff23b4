#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/bytes.h"
#include "engine/io/json.h"

/// A file in the data folder that holds one record under a key, as `{"data": {...}}`.
///
/// With a password the file is encrypted, and only its owner can read it. Every error names the file.
class SaveFile {
 public:
  /// The path is relative to the data folder.
  explicit SaveFile(const std::string& path, std::string password = "");

  bool Exists() const;
  void Delete() const;

  /// Replaces the file. When that fails it throws, and the old file stays whole.
  template <class T>
  void Save(std::string_view key, const T& record) const {
    Write(Serialize(key, record));
  }

  /// Nothing when the file or the key is missing; throws when the file cannot be read.
  /// A field whose stored value does not fit it takes its default, and such an element of a list or a map is left
  /// out. `isPartial`, when given, then tells that the record was read only in part.
  template <class T>
  std::optional<T> TryLoad(std::string_view key, bool* isPartial = nullptr) const {
    const JsonValue content = Exists() ? Read() : JsonValue();
    if (content[key].IsNull()) return std::nullopt;
    if (!content[key].As<JsonObject>()) Fail("it holds no record");
    return Json::Read<T>(content[key], Json::Misfit::Skip, isPartial);
  }

  /// Throws when the record is missing, too.
  template <class T>
  T Load(std::string_view key, bool* isPartial = nullptr) const {
    std::optional<T> record = TryLoad<T>(key, isPartial);
    if (!record) Fail("the record is missing");
    return std::move(*record);
  }

  /// Copies the file as it stands to a new name beside it, `<file>.<why>-<time>`, which no reader of saves takes for
  /// one, and returns that path. Before a record that was read only in part is written back, so that nothing of the
  /// original is lost.
  std::string KeepOriginal(std::string_view why = "damaged") const;

  /// What a file without a password would hold.
  template <class T>
  static Bytes Serialize(std::string_view key, const T& record) {
    JsonWriter writer;
    writer.Open('{');
    writer.Key(key);
    Json::Write(writer, record);
    writer.Close('}');
    return writer.TakeText();
  }

 private:
  void Write(const Bytes& content) const;
  JsonValue Read() const;
  [[noreturn]] void Fail(const std::string& reason) const;

  std::string path_;
  std::string password_;
};
