#pragma once

#include "foundation/enums.h"
#include "ui/touch/multi_touch_handler.h"

namespace Utility {

/// One frame of a pinch: scales `target` about the point that was between the fingers. The caller clamps it afterwards.
void MultiTouchEvent(const MultiTouchData& touchData, Node& target, MagnifierMode magnifierMode);

/// The pinch directions that are left to a view at this scale.
MagnifierMode MagnifierModeFor(float scale, float minScale, float maxScale);

}  // namespace Utility
