#pragma once

struct PlayerGameData;

/// Gives their defaults to the values of a loaded save that have the right type but would trip a screen: an index or a
/// number out of its range, or the id of a sticker that the tables lack. A sound save is not changed.
void RepairSave(PlayerGameData& save);
