#pragma once

#include "job.h"
#include "rooms/room.h"
#include "typeface.h"

namespace bake {

/// Makes the rows and pictures of a room and of its items.
void BakeRoom(const Room& room, const Typeface& typeface, Output& output);

}  // namespace bake
