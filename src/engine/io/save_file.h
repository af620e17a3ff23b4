#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// out. `leftOut`, when given, then gathers their paths in the record, and the record was read only in part.
  /// The members beside the record's key are kept in a record that keeps unknown keys, as those inside it are.
  template <class T>
  std::optional<T> TryLoad(std::string_view key, std::vector<std::string>* leftOut = nullptr) const {
    const JsonValue content = Exists() ? Read() : JsonValue();
    if (content[key].IsNull()) return std::nullopt;
    if (!content[key].As<JsonObject>()) Fail("it holds no record");
    T record = Json::Read<T>(content[key], Json::Misfit::Skip, leftOut);
    if constexpr (Json::detail::KeepsUnknownKeys<T>) {
      for (const JsonMember& member : *content.As<JsonObject>()) {
        if (member.key != key) {
          record.unknownKeys.inFile.push_back(member);
        } else if (&member.value != &content[key] && leftOut) {
          // Of two records the later counts, and the earlier would be lost at the next write.
          leftOut->push_back(std::string(key));
        }
      }
    }
    return record;
  }

  /// Throws when the record is missing, too.
  template <class T>
  T Load(std::string_view key, std::vector<std::string>* leftOut = nullptr) const {
    std::optional<T> record = TryLoad<T>(key, leftOut);
    if (!record) Fail("the record is missing");
    return std::move(*record);
  }

  struct KeptCopy {
    std::string path;
    /// False when a copy kept earlier for the same reason already held the same bytes, as after a run that was cut
    /// short between keeping the copy and writing the file: that one is the copy, and no other is made.
    bool isNew = true;
  };
  /// Copies the file as it stands to a new name beside it, `<file>.<why>-<time>`, which no reader of saves takes for
  /// one. Before a record that was read only in part is written back, so that nothing of the original is lost.
  KeptCopy KeepOriginal(std::string_view why = "damaged") const;
  /// Removes the temporaries that a killed run left beside the file: its own and those of its kept copies. What cannot
  /// be removed now is logged and stays for the next time.
  void RemoveLeftovers() const;

  /// What a file without a password would hold.
  template <class T>
  static Bytes Serialize(std::string_view key, const T& record) {
    JsonWriter writer;
    writer.Open('{');
    writer.Key(key);
    Json::Write(writer, record);
    if constexpr (Json::detail::KeepsUnknownKeys<T>) {
      for (const JsonMember& member : record.unknownKeys.inFile) writer.Member(member);
    }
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
