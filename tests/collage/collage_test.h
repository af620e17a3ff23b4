#pragma once

#include "foundation/global_configuration.h"
#include "support/collage_player.h"
#include "support/game_test.h"

/// A test on the guide level, whose stickers are named here.
class CollageTest : public GameTest, public CollagePlayer {
 protected:
  static constexpr int kLevel = GlobalConfiguration::GuideLevelId;
  // The first section. The curtains lie on the window, and the armchair on the curtains and the rug.
  static constexpr const char* kWindow = "10055-1";
  static constexpr const char* kCurtains = "10055-2";
  static constexpr const char* kShelf = "10055-3";
  static constexpr const char* kPlant = "10055-4";
  static constexpr const char* kRug = "10055-5";
  static constexpr const char* kArmchair = "10055-6";
  static constexpr const char* kTable = "10055-7";
  // The second.
  static constexpr const char* kCat = "10055-10";
  static constexpr const char* kLeftCup = "10055-12";
  static constexpr const char* kRightCup = "10055-13";

  CollageTest() : CollagePlayer(static_cast<Player&>(*this)) { SkipTutorials(); }

  void OpenIn(Difficulty difficulty) {
    Save().selectedDifficultyV2.Set(difficulty);
    Open(kLevel);
  }
  void DropAll(std::initializer_list<const char*> ids) {
    for (const char* id : ids) Drop(id);
  }
  /// Fills the first section with the curtains beneath the window.
  void FillFirstSectionWrongly() { DropAll({kCurtains, kWindow, kShelf, kPlant, kRug, kArmchair, kTable}); }

  static bool IsPasted(const char* id) { return Slot(id).isTriggered.Value(); }
  static bool IsRed(const char* id) { return Slot(id).isWarning.Value(); }
  static bool IsShown(const char* id) { return Slot(id).GetNode().IsActive(); }
  static PlayerLevelProgressData& Progress() { return Save().GetLevelProgressData(kLevel); }
  static const std::string& LevelLog() { return Save().GetLevelLogData(kLevel).log; }
};
