#pragma once

enum class CleaningTool { None = 0, Broom = 1, Gloves = 2, Rag = 3 };

/// The role that a level gives an item.
enum class RoomItemRefTypeInLevel {
  None = 0,
  Scene = 1,
  Bouns = 2,
  Baseboard = 3,
  Trash = 4,
  Misplaced = 5,
  NeedsCorrection = 6,
  Stain = 7
};

/// Where the item in hand came from: the room, the item tray or the box.
enum class StickerOriginLocation { Scene = 0, BaseBoard = 1, Box = 2 };
