#pragma once

#include "engine/input/event_trigger.h"

/// The unseen sheet over the room on which the rag and the item in hand are dragged, from anywhere on the screen.
///
/// Pointer events only open and close a drag. Its steps come once in each frame, so that a finger resting at the edge
/// of the screen keeps the room panning.
class DraggableArea : public Object {
 public:
  DraggableArea(const Object& owner, Node& panel);

  /// Closing it ends a drag, which could no longer hear of its own end.
  void UpdateDraggableArea(bool isOpen);
  void OnDraggableAreaBeginDrag();
  void OnDraggableAreaEndDrag();
  /// The frame's step.
  void OnDraggableAreaDragging();

  bool IsDragging() const { return _isDragableAreaDragging; }
  /// The pointer on the screen.
  static Vec2 Pointer();

  /// Afterwards the tap goes on to what lies beneath.
  Event<> onClick;
  Event<> onBeginDrag;
  /// With the pointer's position in the frame before, and its movement since.
  Event<Vec2, Vec2> onDragging;
  Event<> onEndDrag;

 private:
  void OnDraggableAreaClick(const PointerEventData& event);

  EventTrigger& _trigger;
  bool _isDragableAreaDragging = false;
  Vec2 _dragableAreaLastMousePosition{0};
};
