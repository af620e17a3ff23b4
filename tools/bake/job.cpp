/*
 * Writes what a job makes into its folder, with a subfolder for each bundle, and notes the size of
 * each picture in the rows.
 */
#include "job.h"

#include <fmt/core.h>

#include <fstream>

namespace bake {

void Output::AddFile(const Asset& asset, std::string_view extension, std::string_view bytes) {
  std::filesystem::create_directories(folder_ / asset.bundle);
  const std::filesystem::path path = folder_ / asset.bundle / (asset.name + std::string(extension));
  std::ofstream file(path, std::ios::binary);
  // Without the flush, a full disk might show up only in the destructor, which reports nothing.
  if (!file.write(bytes.data(), bytes.size()).flush()) throw std::runtime_error("cannot write " + path.string());
}

void Output::AddPicture(const Asset& asset, const Picture& picture, float scale) {
  rows.AddSize(asset.bundle, asset.name, Vec2Int(glm::round(picture.Area().size * scale)));
  AddFile(asset, ".png", picture.ToPixels().EncodePng());
}

}  // namespace bake
