#pragma once

#include <string>
#include <vector>

namespace bake {

/// The C++ header `AssetBundleNames`, for files given as "bundle/asset.extension".
std::string BundleNamesHeader(const std::vector<std::string>& files);

}  // namespace bake
