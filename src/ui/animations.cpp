#include "ui/animations.h"

#include <stdexcept>

#include "engine/graphics/material.h"
#include "engine/tween/tweens.h"

namespace {

Sequence ThereAndBackForever(Lifetime owner, Tween there, Tween back) {
  const Sequence sequence(owner);
  sequence.Append(there.SetEase(Easings::InOutSine)).Append(back.SetEase(Easings::InOutSine)).SetLoops(Tween::kForever);
  return sequence;
}

/// Blends the graphic's material toward `color` and back, for good. The material names its colour and its weight.
Sequence PulseMaterial(Graphic& graphic, const char* colorName, Color color, const char* weightName, float peakWeight,
                       float halfCycleSeconds) {
  const auto material = graphic.GetMaterial();
  if (!material) throw std::logic_error(graphic.GetNode().Path() + " has no material to pulse");
  material->SetColor(colorName, color);
  material->SetFloat(weightName, 0);
  return ThereAndBackForever(graphic,
                             Tweens::MaterialFloat(graphic, material, weightName, peakWeight, halfCycleSeconds),
                             Tweens::MaterialFloat(graphic, material, weightName, 0, halfCycleSeconds));
}

}  // namespace

Tween Extensions::DOColorRGB(Graphic& graphic, Color target, float duration) {
  return Tweens::To(
      graphic, [&graphic] { return Vec3(graphic.GetColor()); },
      [&graphic](Vec3 rgb) { graphic.SetColor({rgb, graphic.GetColor().a}); }, Vec3(target), duration);
}

namespace Utility {

Sequence PopUpAnimation(Node& node) {
  return Sequence(node)
      .Append(Tweens::Scale(node, 1.05f, 0.2f).SetEase(Easings::InOutSine))
      .Append(Tweens::Scale(node, 0.98f, 0.1667f).SetEase(Easings::InOutSine))
      .Append(Tweens::Scale(node, 1, 0.1667f).SetEase(Easings::InOutSine));
}

Sequence PlayWarningAnim(Graphic& graphic) {
  constexpr float kHalfCycleSeconds = 1;
  return ThereAndBackForever(graphic, Extensions::DOColorRGB(graphic, warningColor, kHalfCycleSeconds),
                             Extensions::DOColorRGB(graphic, kWhite, kHalfCycleSeconds));
}

Sequence PlayRedFlash(Graphic& graphic) {
  constexpr float kHalfCycleSeconds = 1;
  // Short of all the way, so that the sticker's own colours still glimmer through.
  constexpr float kPeakWeight = 0.8f;
  return PulseMaterial(graphic, "_Color", flashRed, "_Weight", kPeakWeight, kHalfCycleSeconds);
}

Sequence PlayHintAnim(Graphic& graphic) {
  constexpr float kHalfCycleSeconds = 0.5f;
  constexpr float kPeakWeight = 0.6f;
  return PulseMaterial(graphic, "_MyColor", hintColor, "_MyWeight", kPeakWeight, kHalfCycleSeconds);
}

}  // namespace Utility
