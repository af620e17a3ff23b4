#include "support/opener_path.h"

#include <cstdlib>

#include "engine/io/files.h"
#include "engine/platform/services.h"

OpenerPath::OpenerPath(bool hasOpener) {
  if (const char* path = std::getenv("PATH")) saved_ = path;
  if (hasOpener && !Browser::OpenerProgram().empty()) {
    const std::filesystem::path opener = folder_.Path() / Browser::OpenerProgram();
    Files::Write(opener, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  }
  setenv("PATH", folder_.Path().c_str(), 1);
}

OpenerPath::~OpenerPath() {
  if (saved_) {
    setenv("PATH", saved_->c_str(), 1);
  } else {
    unsetenv("PATH");
  }
}
