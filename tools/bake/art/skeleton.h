#pragma once

#include "art/drawing.h"
#include "job.h"

namespace bake {

/// Bakes a part of a drawing, with the bones and animations in it, as `<asset>.skel` and its atlas. The centre of
/// `bounds` becomes the origin. Those of `requiredAnimations` that the drawing lacks hold the rest pose.
void BakeSkeleton(const Drawing& drawing, Element figure, Rect bounds, Grid grid, const Asset& asset, Output& output,
                  const std::vector<std::string>& requiredAnimations = {});

}  // namespace bake
