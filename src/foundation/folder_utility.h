#pragma once

#include <filesystem>

namespace Extensions {

/// Empties a folder, when there is one, and keeps the folder itself.
inline void Clear(const std::filesystem::path& directory) {
  if (!is_directory(directory)) return;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) remove_all(entry.path());
}

}  // namespace Extensions
