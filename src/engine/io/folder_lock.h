#pragma once

#include <string>

/// Keeps other copies of the game out of a folder. The system lets go of it however the process ends.
class FolderLock {
 public:
  /// Makes the folder if need be. Throws, with one line for the player, when another holds it.
  explicit FolderLock(const std::string& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor_;
};
