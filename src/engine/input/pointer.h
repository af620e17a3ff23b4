#pragma once

#include <initializer_list>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

enum class PointerEventKind { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

/// One finger's gesture so far, in screen units.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0};
  /// Since the previous frame.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// Wheel notches, positive away from the player.
  float scroll = 0;
  bool dragging = false;
  /// The topmost node under the pointer, as of the press and again as of the release.
  Handle<Node> hit;
  /// The nodes that took the press and that take the drag.
  Handle<Node> pressed;
  Handle<Node> dragged;
};

/// A base for components that take pointer events. Each names the kinds that it takes; the others go to its ancestors.
class PointerHandler {
 public:
  bool Handles(PointerEventKind kind) const { return kinds_ & Bit(kind); }
  /// Calls the function for the kind.
  virtual void OnPointerEvent(PointerEventKind kind, const PointerEventData& event);

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}

 protected:
  explicit PointerHandler(std::initializer_list<PointerEventKind> kinds) {
    for (const PointerEventKind kind : kinds) kinds_ |= Bit(kind);
  }
  ~PointerHandler() = default;

 private:
  static unsigned Bit(PointerEventKind kind) { return 1u << static_cast<unsigned>(kind); }

  unsigned kinds_ = 0;
};

/// A base for components that can refuse a hit on their node and on everything below it.
class RaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(Vec2 screenPoint) = 0;

 protected:
  ~RaycastFilter() = default;
};
