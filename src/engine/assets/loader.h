#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"

class Material;
class Texture;
struct SkeletonData;

/// A file of a bundle that is read as it is: a layout, a table or plain text.
struct TextAsset {
  std::string bytes;
};

/// Loads assets for one owner and keeps them until it is recycled or destroyed.
///
/// Loaders share what they load, so an asset is in memory once, and goes when its last loader and user have gone.
/// The kinds are `Texture`, `Material`, `SkeletonData` and `TextAsset`.
class Loader : public Object {
 public:
  Loader();
  ~Loader() override;

  /// Null when there is no such asset. A broken one throws an error that names its file.
  template <class T>
  std::shared_ptr<T> Load(std::string_view bundle, std::string_view asset);

  /// Notes an asset for `LoadQueued`.
  template <class T>
  void Queue(std::string_view bundle, std::string_view asset);
  /// Loads what is queued, a few assets in each frame.
  Task<> LoadQueued();

  /// Lets go of everything. The loader can be used again.
  void Recycle();

 private:
  std::unordered_set<std::shared_ptr<void>> held_;
  std::vector<Action> queue_;
};
