#pragma once

#include <string_view>
#include <tuple>

#include "engine/io/json_value.h"

/// Inside a record, lists the fields that "engine/io/json.h" writes and reads, each under its own name.
#define JSON_FIELDS(...) JSON_FIELDS_AS(#__VA_ARGS__, __VA_ARGS__)

/// The same for keys that differ from the names: `JSON_FIELDS_AS("user_id, channel", UserId, Channel)`.
#define JSON_FIELDS_AS(keys, ...)                     \
  static constexpr std::string_view kJsonKeys = keys; \
  auto JsonFields() { return std::tie(__VA_ARGS__); } \
  auto JsonFields() const { return std::tie(__VA_ARGS__); }

namespace Json {

/// The members of a record's object that none of its fields names, in the order of the file: what a newer build wrote
/// there. A record that holds one as `unknownKeys` reads them into it and writes them back after its own fields, so
/// that this build can rewrite the file without losing them.
struct UnknownKeys {
  JsonObject members;
  /// Those of the objects of its vector fields, under the field's key: `{"position": {"w2": 1}}`. A vector has no
  /// record of its own, so the record that holds it keeps them.
  JsonObject inVectors;
  /// When the record is the one that a file holds, the other members of the file's own object: another writer may
  /// put keys beside the record's. `SaveFile` reads them into it and writes them back after the record.
  JsonObject inFile;

  bool operator==(const UnknownKeys&) const = default;
};

}  // namespace Json
