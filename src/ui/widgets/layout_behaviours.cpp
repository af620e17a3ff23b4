/*
 * Fits nodes to the window, to a slider or to one another. The components work apart from each
 * other and share only FindNearby, which turns a name from an attribute into a node when they
 * start. Some set their values once, others follow in Update.
 */
#include "ui/widgets/layout_behaviours.h"

#include <algorithm>

#include "engine/scene/attributes.h"
#include "engine/scene/screen.h"
#include "engine/widgets/slider.h"

namespace {

// Climbs until the name is found beneath the scope, so the nearest match wins. At the root the
// climb ends whether or not it is there.
Node& FindNearby(Node& from, std::string_view name) {
  Node* scope = &from;
  while (scope->Parent() && !scope->Find(name)) scope = scope->Parent();
  return FindPart<Node>(*scope, name);
}

}  // namespace

void CanvasMatchAdjuster::Awake() {
  auto* scaler = GetNode().GetComponent<CanvasScaler>();
  if (!scaler) return;
  const auto aspect = [](Vec2 size) { return size.x / size.y; };
  scaler->SetMatchWidthOrHeight(aspect(Screen::WindowSize()) < aspect(Screen::kReferenceSize) ? 0 : 1);
}

void MovementSlider::Configure(const Attributes& attributes) {
  attributes.Read("movableGameObjRectTransform", movableName_);
  attributes.Read("limitRangeRectTransform", limitName_);
}

void MovementSlider::Start() {
  constexpr float kBottomGap = 33;
  movable_ = &FindNearby(GetNode(), movableName_);
  // A node of 900 in a range of 600 travels 333 at the slider's end.
  maxPositionY = movable_->Size().y - FindNearby(GetNode(), limitName_).Size().y + kBottomGap;
  FindPart<Slider>(GetNode()).onValueChanged.Register(this, [this](float value) { TrigerSlider(value); });
  if (maxPositionY <= 0) GetNode().SetActive(false);
}

void MovementSlider::TrigerSlider(float value) { movable_->SetAnchoredY(std::clamp(value, 0.f, 1.f) * maxPositionY); }

void SlidingAreaAutoSize::Update() {
  // A picture of 80 on a handle of 40 gives an inset of 40.
  const float inset = 0.75f * handleImg_->Size().y - 0.5f * handle_->Size().y;
  GetNode().SetOffsets({GetNode().OffsetMin().x, inset}, {GetNode().OffsetMax().x, -inset});
}

void SoloTitleAutoAlpha::Configure(const Attributes& attributes) { attributes.Read("Content", contentName_); }

void SoloTitleAutoAlpha::Start() {
  if (!contentName_.empty()) content_ = &FindNearby(GetNode(), contentName_);
}

void SoloTitleAutoAlpha::Update() {
  // At a height of 100, the title is half visible at 100 and full at 200.
  if (content_) graphic_->SetAlpha(std::clamp(content_->AnchoredPosition().y / GetNode().Size().y * 0.5f, 0.f, 1.f));
}

void StickerSoloItemsAutoWidth::Configure(const Attributes& attributes) { attributes.Read("MaxWidth", MaxWidth); }

void StickerSoloItemsAutoWidth::Awake() {
  // The first width is captured, so that a later resize does not start from an earlier result.
  const auto fit = [this, ownWidth = GetNode().Size().x] {
    GetNode().SetSize({std::min<float>(MaxWidth, std::max(Screen::Size().x, ownWidth)), GetNode().Size().y});
  };
  fit();
  Screen::Resized().Register(this, fit);
}
