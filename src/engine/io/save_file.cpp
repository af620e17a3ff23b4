#include "engine/io/save_file.h"

#include <fmt/chrono.h>

#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"

SaveFile::SaveFile(const std::string& path, std::string password)
    : path_(Application::DataFolder() / path), password_(std::move(password)) {}

bool SaveFile::Exists() const { return Files::Exists(path_); }

void SaveFile::Delete() const { Files::Delete(path_); }

std::string SaveFile::KeepOriginal(std::string_view why) const {
  const std::string first = fmt::format("{}.{}-{:%Y%m%d-%H%M%S}", path_, why, fmt::localtime(Time::Now()));
  std::string copy = first;
  // One kept earlier in the same second is another original.
  for (int number = 2; Files::Exists(copy); ++number) copy = fmt::format("{}-{}", first, number);
  Files::Write(copy, Files::Read(path_), password_.empty() ? Files::Access::Default : Files::Access::OwnerOnly);
  return copy;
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
    return JsonValue::Parse(password_.empty() ? stored : Crypto::Decrypt(stored, password_));
  } catch (const std::runtime_error& error) {
    Fail(error.what());
  }
}

void SaveFile::Fail(const std::string& reason) const {
  throw std::runtime_error("cannot read " + path_ + ": " + reason);
}
