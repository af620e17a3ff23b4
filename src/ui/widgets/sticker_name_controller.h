#pragma once

#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/tween/tween.h"

/// The label that drops in from the top of a level to name the sticker or item in hand. Its layout is "kit/NameLabel".
class StickerNameController : public Component {
 public:
  void Appear(std::string text);
  void Disappear();

 private:
  void SlideTo(float y, float alpha, Ease ease);

  Part<CanvasGroup> canvasGroup{this};
  Part<Text> txtStickerName{this, "txtStickerName"};
  Tween playingSequence;
};
