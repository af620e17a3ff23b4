#pragma once

#include <string>
#include <string_view>

#include "collage/parts/level_part.h"
#include "collage/views/sticker_in_scene.h"

/// The lessons of the collage mode. Each is given once per save, at the moment when the player first needs it.
class LevelTutorials : public LevelPart {
 public:
  using LevelPart::LevelPart;

  /// Ends a guide that shows the mask and the finger, if it is running.
  static void TryComplete(std::string_view guideName);

  /// On the very first play, locks the level to the guide sticker and shows the drag. Later, catches up on lessons.
  void OnLevelStarted();
  /// After any paste.
  void FinishFirstPlay();

  /// A tiny sticker asks for a pinch first. Tells whether the lesson has taken the place of the drag.
  bool TryShowPinchLesson(const cfg::mode1::Sticker& sticker);
  void TryCompleteMultiTouchGuide();
  void OnPinch();

  /// The paste has covered an empty slot: select the sticker, then take it back.
  void TryShowCoveredSlotLesson(StickerInScene& pasted);
  void OnSelected(const StickerInScene& slot);
  void TryCompleteCoveredSlotLesson();

  /// Both explain red stickers: after a refused drop, and after the challenge difficulty's check.
  void TryShowRefusedDropLesson();
  void TryShowWrongOrderLesson();

 private:
  void LockStickerUIByGuide() { SetLocked(true); }
  void UnlockStickerUIByGuide() { SetLocked(false); }
  void SetLocked(bool locked);
  void PointAtRevertAll(std::string_view guideName, std::string text);
};
