#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/table_bytes.h"

/// The base of every record of the configuration tables.
class ConfigRecord {
 public:
  virtual std::string ToString() const = 0;
  virtual int GetTypeId() const = 0;
  virtual void Write(TableByteWriter& writer) const = 0;

 protected:
  ~ConfigRecord() = default;
};

namespace cfg {

class Tables;

/// All that follows from a record's list of fields. "config/record_codec.cpp" instantiates it for each record.
template <class Record>
struct RecordCodec {
  static void Read(Record& record, TableByteReader& reader);
  static std::vector<Record> ReadList(TableByteReader& reader);
  static void Write(const Record& record, TableByteWriter& writer);
  static void Resolve(Record& record, const Tables& tables);
  static std::string Text(const Record& record);
};

/// A hash that is the same in every build.
constexpr int StableHash(std::string_view text, std::uint32_t hash = 2166136261) {
  for (const char byte : text) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619;
  return static_cast<int>(hash);
}

/// Each namespace of records has its own, which keeps the type ids of namesakes apart.
inline constexpr std::string_view kModule = "cfg";

}  // namespace cfg

/// Inside a record, lists its fields in stored order. A `_Ref` companion comes right after its key: it is never stored,
/// and points into the table of its type once the tables are loaded, or is null where the key has no row.
#define TABLE_RECORD(Type, ...)                                                                      \
  void ResolveRef(const ::cfg::Tables& tables) { ::cfg::RecordCodec<Type>::Resolve(*this, tables); } \
  TABLE_SUBTYPE(Type, ::cfg::StableHash(#Type, ::cfg::StableHash(kModule)), __VA_ARGS__)

/// The same for a subtype of a polymorphic record, whose type id is stored and whose base has `ResolveRef`.
#define TABLE_SUBTYPE(Type, typeId, ...)                                                                 \
  Type() = default;                                                                                      \
  explicit Type(TableByteReader& reader) { ::cfg::RecordCodec<Type>::Read(*this, reader); }              \
  static Type Deserialize##Type(TableByteReader& reader) { return Type(reader); }                        \
  std::string ToString() const override { return ::cfg::RecordCodec<Type>::Text(*this); }                \
  int GetTypeId() const override { return kTypeId; }                                                     \
  void Write(TableByteWriter& writer) const override { ::cfg::RecordCodec<Type>::Write(*this, writer); } \
  auto Fields() { return std::tie(__VA_ARGS__); }                                                        \
  auto Fields() const { return std::tie(__VA_ARGS__); }                                                  \
  static constexpr std::string_view kFieldNames = #__VA_ARGS__;                                          \
  static constexpr int kTypeId = typeId

/// An enum that counts from 0 and whose values the debug text can name.
#define TABLE_ENUM(Type, ...)      \
  enum class Type { __VA_ARGS__ }; \
  constexpr std::string_view ValueNames(Type) { return #__VA_ARGS__; }
