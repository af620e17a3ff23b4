#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/io/json.h"

/// Reads a record from a file that the game wrote whole, with every key of the record in it. A file that lacks one is
/// not what it should be, even when it is JSON: taking it as empty would write over what it still holds.
///
/// Throws `JsonError`.
template <class T>
T ReadWholeRecord(std::string_view text) {
  const JsonValue json = JsonValue::Parse(text);
  const JsonObject* members = json.As<JsonObject>();
  if (!members) throw JsonError("the file holds no object");
  for (const std::string_view key : Json::detail::KeysOf<T>()) {
    if (std::ranges::find(*members, key, &JsonMember::key) == members->end()) {
      throw JsonError("the file has no " + std::string(key));
    }
  }
  return Json::Read<T>(json);
}
