/*
 * Slides and fades a label between a hidden and a shown place, with one sequence for both
 * directions.
 */
#include "ui/widgets/sticker_name_controller.h"

#include "engine/tween/tweens.h"

namespace {
constexpr float kHiddenY = -150;
constexpr float kShownY = -250;
constexpr float kSlideSeconds = 0.2f;
}  // namespace

void StickerNameController::Appear(std::string text) {
  txtStickerName->SetText(std::move(text));
  // Starts from the hidden state even if the label is showing, whereas Disappear goes on from
  // where it stands.
  canvasGroup->alpha = 0;
  GetNode().SetAnchoredY(kHiddenY);
  SlideTo(kShownY, 1, Easings::OutCubic);
}

void StickerNameController::Disappear() { SlideTo(kHiddenY, 0, Easings::InCubic); }

void StickerNameController::SlideTo(float y, float alpha, Ease ease) {
  // Otherwise two sequences could pull at the same label.
  playingSequence.Kill();
  playingSequence = Sequence(this)
                        .Append(Tweens::AnchorPosY(GetNode(), y, kSlideSeconds).SetEase(ease))
                        .Join(Tweens::Fade(*canvasGroup, alpha, kSlideSeconds).SetEase(ease));
}
