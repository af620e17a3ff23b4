/*
 * Finds assets by bundle and name, reads them according to their type and shares them between
 * loaders. Load reuses an asset that someone still holds, or else has Kind<T> read the file, and
 * keeps it in held_ until Recycle or the loader's end. Queue only notes a Load for later, and
 * LoadQueued works through these notes over several frames.
 */
#include "engine/assets/loader.h"

#include <array>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/assets/bundles.h"
#include "engine/assets/material_file.h"
#include "engine/core/run_state.h"
#include "engine/graphics/material.h"
#include "engine/graphics/pixels.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

constexpr size_t kAssetsPerFrame = 6;

struct AssetFile {
  std::string path;
  std::string_view bundle;
  std::string_view asset;
};

/// The extensions that a kind of asset is looked for under, and how its file is read.
template <class T>
struct Kind;

template <>
struct Kind<Texture> {
  static constexpr std::array kExtensions{".png"};
  static auto Read(const AssetFile& file, Loader&) {
    return std::make_shared<Texture>(Pixels::LoadPng(file.path), std::string(file.asset));
  }
};

template <>
struct Kind<Material> {
  static constexpr std::array kExtensions{".xml"};
  static auto Read(const AssetFile& file, Loader&) { return ParseMaterial(Files::Read(file.path), file.path); }
};

template <>
struct Kind<SkeletonData> {
  static constexpr std::array kExtensions{".skel"};
  static auto Read(const AssetFile& file, Loader& loader) {
    auto data = std::make_shared<SkeletonData>(SkeletonData::Parse(Files::Read(file.path), file.path));
    // The atlas comes from the skeleton's own bundle and through the same loader, so it is shared
    // and held like any other texture.
    data->atlas = loader.Load<Texture>(file.bundle, data->atlasName);
    if (!data->atlas) throw std::runtime_error(file.path + ": its atlas " + data->atlasName + " is missing");
    return data;
  }
};

template <>
struct Kind<TextAsset> {
  // The order matters: the first extension that has a file wins, so .xml hides a .json of the same
  // name.
  static constexpr std::array kExtensions{".xml", ".bytes", ".json", ".txt", ".skel"};
  static auto Read(const AssetFile& file, Loader&) { return std::make_shared<TextAsset>(Files::Read(file.path)); }
};

/// What any loader has loaded, for as long as someone holds it.
template <class T>
struct SharedAssets {
  // Weak, so that an entry does not keep its asset alive.
  std::unordered_map<std::string, std::weak_ptr<T>> byPath;
};

}  // namespace

Loader::Loader() = default;
Loader::~Loader() = default;

template <class T>
std::shared_ptr<T> Loader::Load(std::string_view bundle, std::string_view asset) {
  for (const char* extension : Kind<T>::kExtensions) {
    const auto path = Bundles::PathOf(bundle, asset, extension);
    if (!path) continue;
    std::weak_ptr<T>& shared = RunState<SharedAssets<T>>().byPath[*path];
    std::shared_ptr<T> loaded = shared.lock();
    // If reading throws, the entry stays expired and the next Load tries again.
    if (!loaded) shared = loaded = Kind<T>::Read({*path, bundle, asset}, *this);
    held_.insert(loaded);
    return loaded;
  }
  // Null means that no extension had a file.
  return nullptr;
}

template <class T>
void Loader::Queue(std::string_view bundle, std::string_view asset) {
  // The names are copied because the caller's views may be gone when the load runs.
  queue_.push_back([this, bundle = std::string(bundle), asset = std::string(asset)] { Load<T>(bundle, asset); });
}

Task<> Loader::LoadQueued() {
  for (size_t count = 1; !queue_.empty(); ++count) {
    const Action load = std::move(queue_.front());
    queue_.erase(queue_.begin());
    load();
    // Fourteen loads pause after the 6th and 12th; twelve pause only once, as nothing is left
    // after the last.
    if (count % kAssetsPerFrame == 0 && !queue_.empty()) co_await NextFrame();
  }
}

void Loader::Recycle() {
  held_.clear();
  queue_.clear();
}

// The templates are defined in this source file, so a new asset type needs its Kind and its
// instantiations here.
template std::shared_ptr<Texture> Loader::Load(std::string_view, std::string_view);
template std::shared_ptr<Material> Loader::Load(std::string_view, std::string_view);
template std::shared_ptr<SkeletonData> Loader::Load(std::string_view, std::string_view);
template std::shared_ptr<TextAsset> Loader::Load(std::string_view, std::string_view);
template void Loader::Queue<Texture>(std::string_view, std::string_view);
template void Loader::Queue<Material>(std::string_view, std::string_view);
template void Loader::Queue<SkeletonData>(std::string_view, std::string_view);
template void Loader::Queue<TextAsset>(std::string_view, std::string_view);
