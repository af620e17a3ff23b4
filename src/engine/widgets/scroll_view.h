#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/widgets/slider.h"

/// Moves a content node along one axis behind a viewport, by dragging, by the wheel and by a scrollbar.
///
/// The viewport is the content's parent. It gets a `RectMask`, and an unseen graphic to take touches, if it has none.
/// Content that is shorter than the viewport rests at its top or left. Moving the content from outside stops a glide,
/// and a disabled view does not move at all.
///
/// Attributes: `content`, the name of that node ("Content"); `scrollbar`, the name of an optional `Scrollbar`, which is
/// active only while there is something to scroll; `horizontal`; `elastic` (true), or the ends are hard; `inertia`
/// (true).
class ScrollView : public Component, public PointerHandler {
 public:
  ScrollView();

  Node& Content() const { return *content_; }
  Node& Viewport() const { return *content_->Parent(); }
  /// Null when it has none.
  Scrollbar* GetScrollbar() const { return scrollbar_; }

  /// 0 shows the content's bottom or left end, and 1 its top or right end.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  /// To the top or the left end.
  void ScrollToStart() { SetNormalizedPosition(horizontal_ ? 0 : 1); }
  void StopMovement() { velocity_ = 0; }

  void Configure(const Attributes& attributes) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  /// A child that takes drags itself can hand one on through these.
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;

  /// A turn of the wheel counts as a whole drag.
  Event<> onBeginDrag;
  Event<> onEndDrag;
  /// With the normalised position, in each frame in which the content has moved.
  Event<float> onValueChanged;

 private:
  struct Grip {
    int pointerId;
    float pointerStart;
    float offsetStart;
  };

  int Axis() const { return horizontal_ ? 0 : 1; }
  /// How far the content is scrolled from its start: from 0 to `Range`, and beyond while it is stretched.
  float Offset() const;
  void SetOffset(float offset);
  float Range() const;
  float PointerOffset(const PointerEventData& event) const;
  void Glide(float seconds);
  void UpdateScrollbar();

  std::string contentName_ = "Content";
  std::string scrollbarName_;
  bool horizontal_ = false;
  bool elastic_ = true;
  bool inertia_ = true;
  Handle<Node> content_;
  Handle<Scrollbar> scrollbar_;
  std::optional<Grip> grip_;
  float velocity_ = 0;  // of the offset, in units a second
  float lastOffset_ = 0;
};
