/*
 * Reads, writes and copies one file under the data folder, and the password alone decides how.
 * When it is set, `Write` encrypts and limits access to the owner, and `Read` decrypts before it
 * parses. `KeepOriginal` works on the stored bytes instead, so a copy of an encrypted file stays
 * encrypted. It shares the search in `Beside` with `RemoveLeftovers`.
 */
#include "engine/io/save_file.h"

#include <fmt/chrono.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"

SaveFile::SaveFile(const std::string& path, std::string password)
    : path_(Application::DataFolder() / path), password_(std::move(password)) {}

bool SaveFile::Exists() const { return Files::Exists(path_); }

void SaveFile::Delete() const { Files::Delete(path_); }

namespace {

constexpr std::string_view kTemporary = ".tmp";

/// The files beside `path` whose names go on from its own name with `more`, as full paths.
std::vector<std::string> Beside(const std::string& path, std::string_view more) {
  const std::filesystem::path file(path);
  // With `more` as `.`, `save.json` finds `save.json.tmp` but not `save.json2`.
  const std::string prefix = file.filename().string() + std::string(more);
  std::vector<std::string> paths;
  for (const std::string& name : Files::List(file.parent_path())) {
    if (name.starts_with(prefix)) paths.push_back(file.parent_path() / name);
  }
  return paths;
}

bool Holds(const std::string& path, const Bytes& content) {
  try {
    return Files::Read(path) == content;
  } catch (const std::exception&) {
    // A copy that cannot be read counts as different, so `KeepOriginal` makes a new one instead of
    // failing.
    return false;
  }
}

}  // namespace

SaveFile::KeptCopy SaveFile::KeepOriginal(std::string_view why) const {
  const Bytes content = Files::Read(path_);
  const std::string stem = fmt::format(".{}-", why);
  for (const std::string& kept : Beside(path_, stem)) {
    // A temporary may hold only part of a copy, and `RemoveLeftovers` would delete it, so it
    // cannot stand for the kept original.
    if (!kept.ends_with(kTemporary) && Holds(kept, content)) return {kept, false};
  }
  const std::string first = fmt::format("{}{}{:%Y%m%d-%H%M%S}", path_, stem, fmt::localtime(Time::Now()));
  std::string copy = first;
  // One kept earlier in the same second is another original.
  for (int number = 2; Files::Exists(copy); ++number) copy = fmt::format("{}-{}", first, number);
  Files::Write(copy, content, password_.empty() ? Files::Access::Default : Files::Access::OwnerOnly);
  return {.path = copy};
}

void SaveFile::RemoveLeftovers() const {
  try {
    for (const std::string& path : Beside(path_, ".")) {
      // Both tests matter: the finished copies also begin with the file's name and a dot, and only
      // the ending tells them from temporaries. The first failure ends the loop, so the later ones
      // wait too.
      if (path.ends_with(kTemporary)) Files::Delete(path);
    }
  } catch (const std::exception& error) {
    Log::Warning("[SaveFile] a leftover temporary stays: {}", error.what());
  }
}

void SaveFile::Write(const Bytes& content) const {
  if (password_.empty()) {
    Files::Write(path_, content);
  } else {
    Files::Write(path_, Crypto::Encrypt(content, password_), Files::Access::OwnerOnly);
  }
}

JsonValue SaveFile::Read() const {
  const Bytes stored = Files::Read(path_);
  try {
    // `JsonError` is a `runtime_error`, so text that does not parse also reaches `Fail`, which
    // adds the path.
    return JsonValue::Parse(password_.empty() ? stored : Crypto::Decrypt(stored, password_));
  } catch (const std::runtime_error& error) {
    Fail(error.what());
  }
}

void SaveFile::Fail(const std::string& reason) const {
  throw std::runtime_error("cannot read " + path_ + ": " + reason);
}
