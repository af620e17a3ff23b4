/*
 * Turns pointer events on the sheet into one begin, a step per frame and one end.
 * `_isDragableAreaDragging` ties them together: steps and ends without an open drag are ignored,
 * so the end may be reported from several places.
 */
#include "room/level/draggable_area.h"

#include "engine/input/input.h"
#include "engine/scene/part.h"
#include "ui/touch/multi_touch_handler.h"
#include "ui/touch/pass_event.h"

using enum PointerEventKind;

DraggableArea::DraggableArea(const Object& owner, Node& panel)
    : Object(PartOf{owner}), _trigger(FindPart<EventTrigger>(panel, "DraggableArea")) {
  _trigger.On(PointerClick).Register(this, [this](const auto& event) { OnDraggableAreaClick(event); });
  _trigger.On(BeginDrag).Register(this, [this](const auto&) { OnDraggableAreaBeginDrag(); });
  _trigger.On(EndDrag).Register(this, [this](const auto&) { OnDraggableAreaEndDrag(); });
}

Vec2 DraggableArea::Pointer() { return MultiTouchHandler::Instance().GetMousePosition(); }

void DraggableArea::UpdateDraggableArea(bool isOpen) {
  constexpr Vec2 kOpenSize{3000, 4000};
  _trigger.GetNode().SetSize(isOpen ? kOpenSize : Vec2(0));
  if (!isOpen) OnDraggableAreaEndDrag();
}

void DraggableArea::OnDraggableAreaClick(const PointerEventData& event) {
  // A click that arrives during a drag is dropped, neither raised nor passed on.
  if (_isDragableAreaDragging) return;
  onClick.Raise();
  Utility::PassEvent(event, PointerClick, &_trigger.GetNode());
}

void DraggableArea::OnDraggableAreaBeginDrag() {
  _isDragableAreaDragging = true;
  _dragableAreaLastMousePosition = Pointer();
  onBeginDrag.Raise();
}

void DraggableArea::OnDraggableAreaDragging() {
  if (!_isDragableAreaDragging) return;
  // A release is handed to what lies under it, and a mouse can go beyond this area.
  if (Input::TouchCount() == 0) return OnDraggableAreaEndDrag();
  // Stores the new position while handing back the old. Moving from (100, 200) to (110, 205)
  // raises (100, 200) with a movement of (10, 5); a resting finger still raises, with (0, 0).
  const Vec2 before = std::exchange(_dragableAreaLastMousePosition, Pointer());
  onDragging.Raise(before, _dragableAreaLastMousePosition - before);
}

void DraggableArea::OnDraggableAreaEndDrag() {
  // The flag is cleared before listeners run, so an end reported again from within them raises
  // nothing.
  if (std::exchange(_isDragableAreaDragging, false)) onEndDrag.Raise();
}
