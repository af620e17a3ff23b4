#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/io/files.h"

FolderLock::FolderLock(const std::string& folder) {
  Files::CreateFolder(folder);
  // The folder itself, and no file in it, so that one which cannot be written to can still be locked.
  descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  if (descriptor_ >= 0) close(descriptor_);
  if (error == EWOULDBLOCK) throw InUse("another copy of the game is using " + folder);
  throw std::system_error(error, std::generic_category(), "cannot lock " + folder);
}

FolderLock::~FolderLock() { close(descriptor_); }
