#pragma once

#include "workshop.h"

namespace bake {

/// Plans `rooms/`: the rooms of the second mode and their chapters.
void PlanRooms(Workshop& workshop);

}  // namespace bake
