#pragma once

#include <stdexcept>
#include <string>

/// Keeps other copies of the game out of a folder. The system lets go of it however the process ends.
class FolderLock {
 public:
  /// Another copy holds the folder.
  struct InUse : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Makes the folder if need be. Throws, with one line for the player, when it cannot, or `InUse`.
  explicit FolderLock(const std::string& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor_;
};
