/*
 * Writes, when asked, a shell script that does nothing but succeed, and then points the PATH at
 * its folder alone.
 */
#include "support/opener_path.h"

#include "engine/io/files.h"
#include "engine/platform/services.h"

OpenerPath::OpenerPath(bool hasOpener) {
  if (hasOpener && !Browser::OpenerProgram().empty()) {
    const std::filesystem::path opener = folder_.Path() / Browser::OpenerProgram();
    Files::Write(opener, "#!/bin/sh\nexit 0\n");
    // A search of the PATH passes over files without the execute permission.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  }
  path_.emplace("PATH", folder_.Path().string());
}
