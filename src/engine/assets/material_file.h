#pragma once

#include <memory>
#include <string_view>

class Material;

/// Reads a material's XML, as docs/bundles.md describes it. Throws an error that names `origin` when it is broken.
std::shared_ptr<Material> ParseMaterial(std::string_view xml, std::string_view origin);
