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

  const auto material = graphic.GetMaterial();
  if (!material) throw std::logic_error(graphic.GetNode().Path() + " has no material to flash");
  material->SetColor("_Color", flashRed);
  material->SetFloat("_Weight", 0);
  return ThereAndBackForever(graphic,
                             Tweens::MaterialFloat(graphic, material, "_Weight", kPeakWeight, kHalfCycleSeconds),
                             Tweens::MaterialFloat(graphic, material, "_Weight", 0, kHalfCycleSeconds));
}

Sequence PlayHintAnim(Graphic& graphic) {
  constexpr float kHalfCycleSeconds = 0.5f;
  constexpr float kPeakWeight = 0.6f;

  const auto material = graphic.GetMaterial();
  if (!material) throw std::logic_error(graphic.GetNode().Path() + " has no material to pulse");
  material->SetColor("_MyColor", hintColor);
  material->SetFloat("_MyWeight", 0);
  return ThereAndBackForever(graphic,
                             Tweens::MaterialFloat(graphic, material, "_MyWeight", kPeakWeight, kHalfCycleSeconds),
                             Tweens::MaterialFloat(graphic, material, "_MyWeight", 0, kHalfCycleSeconds));
}

}  // namespace Utility
