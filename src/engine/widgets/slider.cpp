/*
 * Turns a value from 0 to 1 into anchors for the handle and the fill, and a pointer's place back
 * into a value. `SetValueWithoutNotify` clamps and shows it, and `SetValue` adds the event. `Show`
 * and `ValueUnder` must stay inverse to each other.
 */
#include "engine/widgets/slider.h"

#include "engine/scene/attributes.h"
#include "engine/scene/part.h"

namespace {

void AnchorAlong(Node& node, int axis, float from, float to) {
  Vec2 min = node.AnchorMin(), max = node.AnchorMax();
  min[axis] = from;
  max[axis] = to;
  node.SetAnchors(min, max);
}

}  // namespace

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = glm::clamp(value, 0.0f, 1.0f);
  Show();
}

void Slider::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  attributes.Read("value", value_);
  attributes.Read("vertical", vertical_);
  attributes.Read("handle", handleName_);
}

void Slider::CopyState(const Component& original) {
  Control::CopyState(original);
  const auto& other = static_cast<const Slider&>(original);
  value_ = other.value_;
  handleShare_ = other.handleShare_;
}

void Slider::Awake() {
  handle_ = &FindPart<Node>(GetNode(), handleName_);
  fill_ = GetNode().Find("Fill");
  // Also clamps a value that `Configure` or `CopyState` stored as it was.
  SetValueWithoutNotify(value_);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  grabOffset_ = 0;
  if (handle_->ContainsScreenPoint(event.position)) {
    // Keeps the handle from jumping to the finger: a value of 0.5 pressed where 0.53 lies gives
    // -0.03 for the whole drag.
    grabOffset_ = value_ - ValueUnder(event.position);
  } else {
    OnDrag(event);
  }
}

void Slider::OnDrag(const PointerEventData& event) { SetValue(ValueUnder(event.position) + grabOffset_); }

void Slider::Show() {
  // A share of 0.2 at value 0.5 puts the handle from 0.4 to 0.6.
  const float start = value_ * (1 - handleShare_);
  if (handle_) AnchorAlong(*handle_, vertical_, start, start + handleShare_);
  if (fill_) AnchorAlong(*fill_, vertical_, 0, value_);
}

float Slider::ValueUnder(Vec2 screenPoint) const {
  const int axis = vertical_;
  const Node& track = *handle_->Parent();
  const Rect rect = track.LocalRect();
  const float travel = rect.size[axis] * (1 - handleShare_);
  // On a track of 200 with a share of 0.2, the handle travels 160, so 40 past the centre means
  // 0.75. A handle that fills the track cannot travel, and the value stays.
  return travel > 0 ? 0.5f + (track.ScreenToLocalPoint(screenPoint) - rect.Center())[axis] / travel : value_;
}

void Scrollbar::SetHandleShare(float share) {
  handleShare_ = glm::clamp(share, 0.0f, 1.0f);
  Show();
}
