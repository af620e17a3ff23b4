/*
 * Cuts holes in a mask by writing centres and sizes to its material. The shorter Guide closes the
 * earlier hole, places the new one and may start a glide; the longer one calls it and adds the
 * growth. The shapes differ just in how Cut turns half a size into material properties. Several
 * holes at once use numbered properties and no tweens.
 */
#include "guides/guide_holes.h"

#include <string>

#include "engine/graphics/material.h"

namespace {

Rect RectOn(const Node& canvas, const Node& target) {
  const Corners corners = target.WorldCorners();
  return Rect::FromCorners(GuideBase::WorldToScreenPoint(canvas, corners[0]),
                           GuideBase::WorldToScreenPoint(canvas, corners[2]));
}

}  // namespace

Vec2 GuideBase::WorldToScreenPoint(const Node& canvas, Vec3 worldPoint) {
  return canvas.InverseTransformPoint(worldPoint);
}

void GuideBase::Guide(const Node& canvas, const Node* target, TranslateType translateType, float time) {
  constexpr Rect kBeyondTheScreen{Vec2(-2000), Vec2(4000)};

  // Comes before the material is fetched again, so that the old hole is closed on the material it
  // was cut in.
  ResetMask();
  material_ = mask_->GetMaterial();
  targetRect_ = target ? RectOn(canvas, *target) : kBeyondTheScreen;
  Cut(*material_, targetRect_.size / 2.f);
  if (!target) return;

  // ResetMask leaves the centre property alone, so a glide starts where the last hole stood.
  const auto center = [this] { return Vec2(material_->GetVector("_Center")); };
  const auto setCenter = [this](Vec2 point) { SetCenter(point); };
  if (translateType == TranslateType::Slow) {
    moving_ = Tweens::To(this, center, setCenter, Center(), time).SetEase(Easings::Linear);
  } else {
    SetCenter(Center());
  }
}

void GuideBase::Guide(const Node& canvas, const Node* target, float scale, float time, TranslateType translateType,
                      float moveTime) {
  Guide(canvas, target, translateType, moveTime);
  // For a rectangular target of 200 by 100 and a scale of 3, the sliders start at 300 and 150 and
  // shrink to 100 and 50.
  const auto setScale = [this](float share) { Cut(*material_, targetRect_.size / 2.f * share); };
  // Replaces the full size cut by the call above without waiting for the tween's first tick.
  setScale(scale);
  scaling_ = Tweens::To(this, [scale] { return scale; }, setScale, 1.f, time).SetEase(Easings::Linear);
}

void GuideBase::ResetMask() {
  if (material_) Cut(*material_, Vec2(0));
  scaling_.Kill();
  moving_.Kill();
}

void GuideBase::SetCenter(Vec2 point) { material_->SetVector("_Center", {point, 0, 0}); }

void GuideBase::Follow(const Node& canvas, const Node& target) {
  if (!material_) return;
  targetRect_ = RectOn(canvas, target);
  // The glide was given the old centre as its end, so it has to stop before the new centre is
  // written, or its next tick would overwrite it.
  moving_.Kill();
  SetCenter(Center());
  if (!scaling_.IsActive()) Cut(*material_, targetRect_.size / 2.f);  // a growing hole reads the new size itself
}

// The radius is half the diagonal: a target of 60 by 80 gives 50.
void CircleGuide::Cut(Material& material, Vec2 halfSize) const { material.SetFloat("_Slider", glm::length(halfSize)); }

void RectGuide::Cut(Material& material, Vec2 halfSize) const {
  material.SetFloat("_SliderX", halfSize.x);
  material.SetFloat("_SliderY", halfSize.y);
}

void MultiTargetGuide::Guide(const GuideData& data) {
  using enum GuideMaskType;
  Material& material = *mask_->GetMaterial();
  // With fewer than two types, at(1) throws, so the unchecked index 0 is read only when it exists.
  material.SetInt("_ShapeType", data.guideMaskType.at(1) == Circle && data.guideMaskType[0] == Rect ? 1 : 0);
  for (size_t i = 0; i < data.target.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const auto hole =
        data.target[i] ? RectOn(*data.targetCanvas, *data.target[i]) : ::Rect{};  // a lost target has none
    const bool isRect = data.guideMaskType.at(i) == Rect;
    material.SetVector("_Center" + number, {hole.Center(), 0, 0});
    material.SetFloat("_SliderX" + number, (isRect ? hole.size.x : glm::length(hole.size)) / 2);
    material.SetFloat("_SliderY" + number, isRect ? hole.size.y / 2 : 0);  // no height makes it a circle
  }
}
