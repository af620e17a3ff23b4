#pragma once

#include "workshop.h"

namespace bake {

/// Plans `layouts/` and `bundles/`, whose files say by their names what they become.
void PlanPlainAssets(Workshop& workshop);

/// The `viewBox` of a drawing's root or of a symbol, with `density` pixels per unit unless it asks for another.
Picture RenderWhole(const Drawing& drawing, Element element, float density = 1);

}  // namespace bake
