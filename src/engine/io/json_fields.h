#pragma once

#include <string_view>
#include <tuple>

/// Inside a record, lists the fields that "engine/io/json.h" writes and reads, each under its own name.
#define JSON_FIELDS(...) JSON_FIELDS_AS(#__VA_ARGS__, __VA_ARGS__)

/// The same for keys that differ from the names: `JSON_FIELDS_AS("user_id, channel", UserId, Channel)`.
#define JSON_FIELDS_AS(keys, ...)                     \
  static constexpr std::string_view kJsonKeys = keys; \
  auto JsonFields() { return std::tie(__VA_ARGS__); } \
  auto JsonFields() const { return std::tie(__VA_ARGS__); }
