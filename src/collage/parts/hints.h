#pragma once

#include "collage/parts/level_part.h"
#include "collage/views/sticker_in_scene.h"
#include "collage/views/sticker_solo.h"

/// The help on offer: a pulse on the next sticker and its slot, or in the challenge difficulty the section's blueprint.
class Hints : public LevelPart {
 public:
  using LevelPart::LevelPart;
  void Init();

  /// Shows the button of the chosen difficulty, or neither.
  void ShowButton(bool show);
  void TryCompleteHint();
  /// Ends the pulse when it is on either of these.
  void CompleteHintOf(const StickerInScene* slot, const StickerSolo& cell);
  void UpdateHardModeHintView(bool needToShow);

  Part<Button> btnHintASticker{layout, "btnHintASticker"};

 private:
  void HintASticker();
  StickerSolo* FindCellFor(const StickerInScene& slot) const;

  Part<Button> btnHint{layout, "btnHint"};
  Part<Node> HintArea{layout, "HintArea"};
  Part<Image> imgHint{layout, "imgHint"};
  Handle<StickerInScene> hintingStickerInScene;
  Handle<StickerSolo> hintingStickerSolo;
  bool isShowingHardModeHint = false;
};
