#pragma once

#include "collage/parts/level_part.h"
#include "collage/views/sticker_in_scene.h"

/// The ways of taking stickers back: selecting one and pressing its button, tapping a red one, all the red ones at
/// once, and the whole section.
class SlotSelection : public LevelPart {
 public:
  using LevelPart::LevelPart;
  void Init();

  /// A tap on a pasted slot, or null to select nothing.
  void UpdateSelectedStickerInScene(StickerInScene* selected);
  /// Does nothing to a section that is full.
  void RestartSection();
  void UpdateRevertWarningStickerBtnOnStickerInSceneWarningStatusChanged();

  /// The panel's steps of a frame: a press elsewhere deselects, and so does any release that did not select.
  void CheckPressOutside();
  void CheckSelectedStickerInSceneChange();

  Part<Button> btnRevertSticker{layout, "btnRevertSticker"};
  Part<Button> btnRevertAllWarningSticker{layout, "btnRevertAllWarningSticker"};
  Part<Button> btnRestart{layout, "btnRestart"};

 private:
  void Deselect();
  void PlaceRevertButton(const StickerInScene& slot);
  void RevertStickerInScene(StickerInScene& stickerInScene);
  void RevertSelected();
  void RevertAllRed();
  void AskToRestart();

  Observable<StickerInScene*> selectedStickerInScene;
  bool updatSelectedStickerInSceneInThisFrame = false;
};
