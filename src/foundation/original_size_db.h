#pragma once

#include <optional>
#include <string_view>

#include "engine/core/geometry.h"

class Image;
class RawImage;

/// The sizes, in art pixels, at which the art was drawn. A baked picture may have fewer pixels than that.
namespace OriginalSizeDB {

/// Loads the table from its bundle. A missing table leaves it empty; a broken one throws.
void Init();
/// Replaces the table by an object such as `{"roombg_s3_bg": [1690, 1859]}`.
void ParseFromJson(std::string_view json);

/// Names are compared without regard to case.
std::optional<Vec2Int> TryGet(std::string_view bundle, std::string_view asset);
bool IsReady();
int Count();

}  // namespace OriginalSizeDB

namespace ImageOriginalSizeEx {

/// Gives the image the recorded size of an asset, or else the size of its own picture. A null image is ignored.
void SetNativeSizeOriginal(Image* img, std::string_view bundle, std::string_view asset);
void SetNativeSizeOriginal(RawImage* img, std::string_view bundle, std::string_view asset);

}  // namespace ImageOriginalSizeEx
