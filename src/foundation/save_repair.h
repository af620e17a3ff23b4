#pragma once

#include <vector>

#include "engine/core/time.h"

struct PlayerGameData;

struct SaveRepair {
  /// Whether an entry was dropped, which makes the save one that was read only in part.
  bool hasDropped = false;
  /// The rooms that lost a placement. A cover drawn before shows an item that is no longer where it stood.
  std::vector<int> rearrangedRooms;
};

/// Mends the values of a loaded save that have the right type but would trip a screen. An index or a number out of
/// its range is put back in range or to its default. A saved entry of a level that cannot stand (a sticker or an item
/// that the level lacks, a slot or a sticker saved twice, a cell far outside the room) is dropped and logged, and
/// costs nothing but itself. A sound save is not changed.
SaveRepair RepairSave(PlayerGameData& save);

/// Gives a date to the focus totals of a save that kept only their day of the month. The save is written every frame in
/// which a total changes or a new day begins, so a total is of the date on which the file was last written when their
/// days agree; otherwise it is of an earlier month and is dropped.
void DateFocusTotals(PlayerGameData& save, Time::Date lastWritten);
