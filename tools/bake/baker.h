#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace bake {

struct Options {
  std::filesystem::path content;
  std::filesystem::path bundles;
  std::filesystem::path fonts = QUILLORY_FONT_DIR;
  /// Where to write `AssetBundleNames`, if anywhere.
  std::filesystem::path header;
  /// A cache for several checkouts, which is never pruned. Without one the bundles keep their own.
  std::filesystem::path sharedCache;
  /// When this changes, everything is baked anew.
  std::string bakerVersion;
  /// Called after each job that ran, by one thread at a time.
  std::function<void(int done, int total, const std::string& name)> onProgress;
};

/// Turns the content into bundles, and returns how many jobs it had to run. On bad content it throws `ContentError`
/// and leaves the bundles as they were.
int Bake(const Options& options);

}  // namespace bake
