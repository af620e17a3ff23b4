#pragma once

#include "engine/core/time.h"

struct PlayerGameData;

/// Gives their defaults to the values of a loaded save that have the right type but would trip a screen: an index or a
/// number out of its range, or the id of a sticker that the tables lack. A sound save is not changed.
void RepairSave(PlayerGameData& save);

/// Gives a date to the focus totals of a save that kept only their day of the month. The save is written every frame in
/// which a total changes or a new day begins, so a total is of the date on which the file was last written when their
/// days agree; otherwise it is of an earlier month and is dropped.
void DateFocusTotals(PlayerGameData& save, Time::Date lastWritten);
