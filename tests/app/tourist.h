#pragma once

#include "support/game_player.h"

/// A player of the whole game, who knows the way from the home screen into each mode.
class Tourist : public GamePlayer {
 public:
  static constexpr int kOpenLevel = 6;
  static constexpr int kCompletedLevel = 4;
  static constexpr int kRoom = 20001;

  /// Launches, signs in, and completes the first chapter in the save, which unlocks every mode.
  void BeginAsRegular();
  static void SkipTutorials();

  /// Each begins on the home screen, and ends when the screen takes touches.
  void EnterChapter(int chapterId);
  void EnterCollage(int levelId = kOpenLevel);
  void EnterClock();
  void EnterRoom();
  void EnterNewWork();

  /// For `Launch`. Its mode decides whether the home screen leads to the collages or to the rooms.
  LaunchOptions options;

 private:
  void TapEntrance(int levelId);
};
