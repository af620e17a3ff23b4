#pragma once

#include "room/room_save.h"

// The analytics events that tell how the two stages of a room went.

void SendCompleteCleanModeEvent(const RoomSave& save);
/// Sent on every way out of a room that is played, finished or not.
void SendCompleteUnpackLevelEvent(const RoomSave& save, bool isCurrentCompleted);
