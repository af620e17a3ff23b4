#pragma once

#include <string>

#include "collage/game_main_panel.h"
#include "support/player.h"

/// Plays a collage level with a player's fingers.
class CollagePlayer {
 public:
  explicit CollagePlayer(Player& player) : player_(player) {}

  /// Marks every lesson of the mode as seen.
  static void SkipTutorials();
  static QuilloryUI::GameMainPanel& Level();
  static StickerInScene& Slot(const std::string& id) { return *Level().slots.ById().at(id); }
  static StickerSolo& Cell(const std::string& id) { return *Level().tray.ById().at(id); }

  /// Opens a level as the menus do, and waits until it can be played.
  void Open(int levelId);
  /// Waits until a level is open and its view has come to rest.
  void WaitUntilPlayable();

  /// Scrolls to the sticker and pans to the slot if need be, and holds the one over the other.
  void HoldOver(const std::string& stickerId, const std::string& slotId);
  void Drop(const std::string& stickerId, const std::string& slotId);
  void Drop(const std::string& stickerId) { Drop(stickerId, stickerId); }
  /// Taps a pasted sticker where nothing lies on it.
  void TapSlot(const std::string& id);

  /// Pastes what is left of the section in its order, and waits for the next one if there is one.
  void FinishSection();
  /// Plays on to the win, through any lesson that turns up.
  void FinishLevel();
  /// Taps through the ending dialogue, and returns the button that leaves.
  Node& WatchFinale();

 private:
  void ScrollTo(const StickerSolo& cell);
  void PanTo(const StickerInScene& slot);
  void DismissLessons();

  Player& player_;
};
