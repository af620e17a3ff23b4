#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

/// Where the baked content lies. docs/bundles.md describes it.
namespace Bundles {

const std::filesystem::path& Folder();
void SetFolder(std::filesystem::path folder);

/// The file of an asset, or nothing when there is none or a name would lead out of the folder.
/// The extension includes its dot.
std::optional<std::filesystem::path> PathOf(std::string_view bundle, std::string_view asset,
                                            std::string_view extension);

}  // namespace Bundles
