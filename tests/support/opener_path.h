#pragma once

#include <optional>

#include "support/put_back.h"
#include "support/temp_folder.h"

/// Decides, for as long as it lives, whether the system has a program to open web pages with: the PATH is set to a
/// folder that holds a stand-in for it, which opens nothing, or to an empty one.
class OpenerPath {
 public:
  explicit OpenerPath(bool hasOpener);
  OpenerPath(const OpenerPath&) = delete;
  OpenerPath& operator=(const OpenerPath&) = delete;

 private:
  TempFolder folder_;
  std::optional<EnvironmentVariable> path_;
};
