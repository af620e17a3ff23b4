#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/widgets/control.h"

/// A value from 0 to 1 that the player sets by pressing or dragging along a track.
///
/// Attributes: those of `Control`; `value`; `vertical` (0 is then at the bottom); `handle`, the name of its handle
/// ("Handle"). The handle travels the length of its parent. An optional node "Fill" covers its own parent up to the
/// value.
class Slider : public Control {
 public:
  Slider() : Control({PointerDown, PointerUp, BeginDrag, Drag, EndDrag}) {}

  float Value() const { return value_; }
  /// Raises `onValueChanged` when this changes it.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData&) override { onRelease.Raise(); }
  void OnBeginDrag(const PointerEventData&) override { onBeginDrag.Raise(); }
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override { onEndDrag.Raise(); }

  Event<float> onValueChanged;
  Event<> onBeginDrag;
  Event<> onEndDrag;
  /// The finger has left, after a tap or a drag.
  Event<> onRelease;

 protected:
  void Show();

  bool vertical_ = false;
  /// The fraction of the track that the handle covers.
  float handleShare_ = 0;

 private:
  float ValueUnder(Vec2 screenPoint) const;

  float value_ = 0;
  float grabOffset_ = 0;  // keeps a handle that was taken off centre from jumping
  std::string handleName_ = "Handle";
  Handle<Node> handle_;
  Handle<Node> fill_;
};

/// A slider whose handle is as long as the share of a scroll view's content that is in sight. It is vertical unless its
/// layout says otherwise, and the handle's `size` is added to that length.
class Scrollbar : public Slider {
 public:
  Scrollbar() { vertical_ = true; }

  void SetHandleShare(float share);
};
