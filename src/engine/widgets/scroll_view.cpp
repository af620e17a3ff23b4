/*
 * Scrolls by moving the content node, and reads the offset back from that node's place, so moves
 * from outside count too. A drag holds `grip_` from its beginning to its end and sets the offset
 * directly. `LateUpdate` measures the change since the last frame: under a finger it becomes the
 * velocity, otherwise `Glide` carries on or springs back. It then updates the scrollbar and
 * reports the move. `Awake` must have found the content first, because the viewport is its parent.
 */
#include "engine/widgets/scroll_view.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/core/time.h"
#include "engine/scene/attributes.h"
#include "engine/scene/part.h"
#include "engine/widgets/layout_group.h"

namespace {

/// Distances below this, in units, are rounding.
constexpr float kStill = 0.01f;

/// How far the content follows a finger that has pulled it past an end: ever less, and never out of sight.
float Stretched(float pulled, float viewLength) {
  constexpr float kGive = 0.55f;
  // The result nears `viewLength` but never reaches it: with a view of 100, a pull of 100 gives
  // about 35. The sign is kept, and a view without length gives 0.
  return pulled * kGive * viewLength / (std::abs(pulled) * kGive + std::max(viewLength, 1.0f));
}

}  // namespace

ScrollView::ScrollView()
    : PointerHandler{PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag,
                     PointerEventKind::Scroll} {}

float ScrollView::NormalizedPosition() const {
  // With nothing to scroll this is the start, which is 0 for a horizontal view and 1 for a
  // vertical one. Stretched content gives values outside 0 to 1.
  const float fromStart = Range() > 0 ? Offset() / Range() : 0;
  return horizontal_ ? fromStart : 1 - fromStart;
}

void ScrollView::SetNormalizedPosition(float position) {
  RebuildLayout(*content_);  // it may have been filled in this frame
  StopMovement();
  SetOffset(Range() * (horizontal_ ? position : 1 - position));
}

void ScrollView::Configure(const Attributes& attributes) {
  attributes.Read("content", contentName_);
  attributes.Read("scrollbar", scrollbarName_);
  attributes.Read("horizontal", horizontal_);
  attributes.Read("elastic", elastic_);
  attributes.Read("inertia", inertia_);
}

void ScrollView::Awake() {
  content_ = &FindPart<Node>(GetNode(), contentName_);
  if (!Viewport().GetComponent<RectMask>()) Viewport().AddComponent<RectMask>();
  if (!Viewport().GetComponent<Graphic>()) Viewport().AddComponent<Image>().SetColor(kClear);
  // Otherwise the first `LateUpdate` could take the content's initial place for a move.
  lastOffset_ = Offset();

  if (scrollbarName_.empty()) return;
  scrollbar_ = &FindPart<Scrollbar>(GetNode(), scrollbarName_);
  scrollbar_->onValueChanged.Register(this, [this](float value) {
    if (IsEnabled()) SetNormalizedPosition(value);
  });
  UpdateScrollbar();
}

void ScrollView::LateUpdate() {
  const float seconds = Time::Delta();
  const float moved = Offset() - lastOffset_;
  if (grip_) {
    constexpr float kVelocityResponse = 25;  // per second
    // Smooths the speed by elapsed time rather than by frame: at 60 frames a second the newest
    // speed counts for about a third. A finger that rests before it lifts lets the velocity fade,
    // so no glide follows.
    if (inertia_ && seconds > 0)
      velocity_ = glm::mix(moved / seconds, velocity_, std::exp(-kVelocityResponse * seconds));
  } else {
    // Steps made by `Glide` are already in `lastOffset_`, so a difference here comes from
    // elsewhere, such as the wheel, and ends the glide.
    if (std::abs(moved) > kStill) StopMovement();
    Glide(seconds);
  }

  UpdateScrollbar();
  const float before = std::exchange(lastOffset_, Offset());
  if (std::abs(lastOffset_ - before) > kStill) onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::OnDisable() {
  // Later events of that drag find no grip and are ignored.
  grip_.reset();
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  // The first finger keeps the content, and a second one is ignored until it lets go.
  if (grip_ || !IsActiveAndEnabled()) return;
  onBeginDrag.Raise();
  StopMovement();
  grip_ = {event.pointerId, PointerOffset(event), Offset()};
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!grip_ || grip_->pointerId != event.pointerId) return;
  const float wanted = grip_->offsetStart + PointerOffset(event) - grip_->pointerStart;
  // Content that was caught while it sprang back stays under the finger.
  const float within = glm::clamp(wanted, std::min(grip_->offsetStart, 0.0f), std::max(grip_->offsetStart, Range()));
  // Just the part past the limits is damped. Content caught at -20 and pulled to -30 in a view of
  // 400 goes to about -25.4.
  SetOffset(elastic_ ? within + Stretched(wanted - within, Viewport().Size()[Axis()]) : within);
}

void ScrollView::OnEndDrag(const PointerEventData& event) {
  if (!grip_ || grip_->pointerId != event.pointerId) return;
  grip_.reset();
  // Without this, `LateUpdate` would clear the velocity, and a flick would not glide.
  lastOffset_ = Offset();  // the finger's last move is not one from outside
  onEndDrag.Raise();
}

void ScrollView::OnScroll(const PointerEventData& event) {
  constexpr float kUnitsPerNotch = 120;
  if (grip_) return;
  onBeginDrag.Raise();
  // The wheel stops hard at the ends, even in an elastic view.
  SetOffset(glm::clamp(Offset() - event.scroll * kUnitsPerNotch, 0.0f, Range()));
  onEndDrag.Raise();
}

// The distance from the viewport's starting edge to the content's, in the viewport's units, hence
// the scale. A content top at 150 over a view top at 100 is an offset of 50.
float ScrollView::Offset() const {
  const Rect view = Viewport().LocalRect(), own = content_->LocalRect();
  const Vec3 position = content_->LocalPosition(), scale = content_->LocalScale();
  return horizontal_ ? view.min.x - (position.x + own.min.x * scale.x)
                     : position.y + own.Max().y * scale.y - view.Max().y;
}

void ScrollView::SetOffset(float offset) {
  const float change = offset - Offset();
  // Moves by the difference, so the content's anchors and pivot need not be known. A growing
  // offset moves it up or to the left.
  content_->SetAnchoredPosition(content_->AnchoredPosition() + (horizontal_ ? Vec2(-change, 0) : Vec2(0, change)));
}

float ScrollView::Range() const {
  return std::max((content_->Size() * Vec2(content_->LocalScale()) - Viewport().Size())[Axis()], 0.0f);
}

float ScrollView::PointerOffset(const PointerEventData& event) const {
  // Measured in the viewport, which stays put. In the content's own space each drag step would
  // shift the next reading.
  const Vec2 point = Viewport().ScreenToLocalPoint(event.position);
  return horizontal_ ? -point.x : point.y;
}

void ScrollView::Glide(float seconds) {
  constexpr float kFriction = 2.4f;  // per second
  constexpr float kSpring = 16;      // per second
  constexpr float kRestSpeed = 12;   // units a second
  constexpr float kRestDistance = 0.5f;

  const float offset = Offset();
  const float within = glm::clamp(offset, 0.0f, Range());
  const float beyond = offset - within;
  const bool isSlow = std::abs(velocity_) < kRestSpeed;

  if (std::abs(beyond) <= kStill) {
    // Friction leaves about 9% of the speed after a second. Below the rest speed the glide ends
    // and the content is not touched.
    velocity_ = isSlow ? 0 : velocity_ * std::exp(-kFriction * seconds);
    const float next = offset + velocity_ * seconds;
    if (!isSlow) SetOffset(elastic_ ? next : glm::clamp(next, 0.0f, Range()));
  } else if (!elastic_ || (isSlow && std::abs(beyond) < kRestDistance)) {
    // Hard ends, or a slow approach within half a unit, snap to the limit instead of creeping
    // towards it.
    StopMovement();
    SetOffset(within);
  } else {
    // A critically damped spring, solved exactly so that a long frame cannot upset it.
    const float rate = velocity_ + kSpring * beyond, decay = std::exp(-kSpring * seconds);
    // Content let go at rest 100 past the end has a `rate` of 1600, and after 0.1 seconds is still
    // about 52 past it.
    SetOffset(within + (beyond + rate * seconds) * decay);
    velocity_ = (velocity_ - kSpring * rate * seconds) * decay;
  }
}

void ScrollView::UpdateScrollbar() {
  constexpr float kLeastShare = 0.12f;
  if (!scrollbar_) return;
  const bool canScroll = Range() > kStill;
  scrollbar_->GetNode().SetActive(canScroll);
  if (!canScroll) return;
  const float viewLength = Viewport().Size()[Axis()];
  // A view of 400 with 600 left to scroll gives a share of 0.4. The lower bound keeps the handle
  // of very long content from becoming tiny.
  scrollbar_->SetHandleShare(std::max(viewLength / (viewLength + Range()), kLeastShare));
  // Notifying here would call `SetNormalizedPosition` through the handler from `Awake` and stop
  // every glide.
  scrollbar_->SetValueWithoutNotify(NormalizedPosition());
}
