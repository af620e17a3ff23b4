#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/files.h"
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

/// A file that is there but cannot be read. Trying again cannot help until it is mended, and it is left as it is, since
/// it may be the only way back to what it leads to. The message names the file, for the log.
struct UnreadableFile : std::runtime_error {
  UnreadableFile(const std::string& path, const std::string& reason)
      : runtime_error(path + " cannot be read: " + reason) {}
};

/// What `read` makes of the text of the file at `path`. Throws `UnreadableFile` when `read` throws `JsonError`.
template <class Read>
auto ReadFileWith(const std::string& path, const Read& read) {
  const Bytes text = Files::Read(path);
  try {
    return read(text);
  } catch (const JsonError& error) {
    throw UnreadableFile(path, error.what());
  }
}
