#pragma once

#include <string>

#include "room/panel/game_main_mode2_panel.h"
#include "support/player.h"

/// Plays a room level with a player's fingers.
class RoomPlayer {
 public:
  static constexpr int kWholeBox = -1;

  explicit RoomPlayer(Player& player) : player_(player) {}

  /// Marks both tutorials as seen.
  static void SkipTutorials();
  /// Changes the save so that the room opens clean, with so many items of its box where the reference picture has them.
  static void SkipAhead(int levelId, int unpackedCount);

  static CustomPasteController& Level();
  static RoomContents& Room() { return Level().Contents(); }
  static RoomItem& Item(const std::string& id) { return *Room().Items().at(id); }
  /// Throws when nothing is held.
  static RoomItem& Held();
  /// Where the reference picture has the held item. Throws when it has it nowhere.
  static Vec3Int ReferenceCellOfHeld();
  /// A point of the screen at which a tap reaches the item or one of its parts.
  static Vec2 PointOn(RoomItem& item);
  /// Where a cell's back bottom corner is on the screen.
  static Vec2 PointOf(Vec3Int cell);
  /// The root items of that kind which are still in the room.
  static std::vector<RoomItem*> Mess(RoomItemRefTypeInLevel kind);

  /// Opens a level as the menus do, and waits until it can be played.
  void Open(int levelId, OpenGameMainMode2PanelFrom from = OpenGameMainMode2PanelFrom::Game);
  /// Waits until a level is open and no banner is in the way.
  void WaitUntilPlayable();

  void TapItem(RoomItem& item) { player_.TapAt(PointOn(item)); }
  void Wipe(const RoomItem& stain);
  /// Does what is left of the cleaning, and waits for the unpacking to begin.
  void Clean();

  /// Starts a drag of the held item, with the finger close to it.
  void Grab();
  /// Moves the finger until the grabbed item's origin would be at that point, and slows to a stop there.
  void CarryTo(Vec2 point);
  /// Drags the held item to the cell, feeling for it as a player does. Throws when it will not go there.
  void DragTo(Vec3Int cell);
  /// Taps beside the room, and waits for the item to settle.
  void PutDown();
  /// Takes the next item out of the box, and puts it where the reference picture has it.
  void UnpackNext();
  /// Empties and folds the box, wins, and returns the button that leaves.
  Node& Finish();

 private:
  Player& player_;
  Vec2 grip_{0};  // from the held item's origin to the finger
};
