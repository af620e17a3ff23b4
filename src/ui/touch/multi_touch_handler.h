#pragma once

#include "engine/core/observable.h"
#include "engine/input/event_system.h"

/// The two fingers of a pinch, the one with the lower id first.
struct MultiTouchData {
  MultiTouchData() = default;
  MultiTouchData(const Touch& a, const Touch& b)
      : touch1(a.fingerId <= b.fingerId ? a : b), touch2(a.fingerId <= b.fingerId ? b : a) {}

  Touch touch1;
  Touch touch2;
};

/// The game's event system. It publishes pinches, and remembers the pass finger, the one that began a gesture alone,
/// so that a second finger never moves what is being dragged.
class MultiTouchHandler : public EventSystem, public RaycastFilter {
 public:
  /// The one that `Init` was called on.
  static MultiTouchHandler& Instance();
  void Init();

  /// Where the pass finger is on the screen, or else the mouse.
  Vec2 GetMousePosition() const;

  void Process() override;
  bool IsRaycastLocationValid(Vec2 screenPoint) override;

  /// Set in every frame with two or more fingers, before that frame's pointer events.
  Observable<MultiTouchData> OnMultiTouch;

 private:
  static constexpr int kNoFinger = -1;

  const Touch* PassFinger() const;

  int passFingerId = kNoFinger;
};
