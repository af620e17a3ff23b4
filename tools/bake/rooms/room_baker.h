#pragma once

#include "job.h"
#include "rooms/room.h"

namespace bake {

/// Makes the rows and pictures of a room and of its items.
void BakeRoom(const Room& room, Output& output);

}  // namespace bake
