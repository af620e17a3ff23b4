#pragma once

#include "rooms/room.h"

namespace bake {

/// Bodies that are in a room together.
using Arrangement = std::vector<const Room::Body*>;

/// The room as the player finds it, and as the reference picture shows it. Both are in drawing order.
Arrangement MessyArrangement(const Room& room);
Arrangement FinishedArrangement(const Room& room);

/// Fails unless both tutorials can be played in the room, and the box can be unpacked in order into the reference
/// placement.
void CheckRoom(const Room& room);

}  // namespace bake
