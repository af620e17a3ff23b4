#pragma once

#include "workshop.h"

namespace bake {

/// Plans the collage mode: `chapters/`, `levels/` and the decorate tabs that list their stickers.
void PlanCollage(Workshop& workshop);

}  // namespace bake
