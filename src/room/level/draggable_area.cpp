#include "room/level/draggable_area.h"

#include "engine/input/input.h"
#include "engine/scene/part.h"
#include "ui/touch/multi_touch_handler.h"
#include "ui/touch/pass_event.h"

using enum PointerEventKind;

DraggableArea::DraggableArea(const Object& owner, Node& panel)
    : Object(PartOf{owner}), trigger_(FindPart<EventTrigger>(panel, "DraggableArea")) {
  trigger_.On(PointerClick).Register(this, [this](const auto& event) { OnDraggableAreaClick(event); });
  trigger_.On(BeginDrag).Register(this, [this](const auto&) { OnDraggableAreaBeginDrag(); });
  trigger_.On(EndDrag).Register(this, [this](const auto&) { OnDraggableAreaEndDrag(); });
}

Vec2 DraggableArea::Pointer() { return MultiTouchHandler::Instance().GetMousePosition(); }

void DraggableArea::UpdateDraggableArea(bool isOpen) {
  constexpr Vec2 kOpenSize{3000, 4000};
  trigger_.GetNode().SetSize(isOpen ? kOpenSize : Vec2(0));
  if (!isOpen) OnDraggableAreaEndDrag();
}

void DraggableArea::OnDraggableAreaClick(const PointerEventData& event) {
  if (isDragging_) return;
  onClick.Raise();
  Utility::PassEvent(event, PointerClick, &trigger_.GetNode());
}

void DraggableArea::OnDraggableAreaBeginDrag() {
  isDragging_ = true;
  lastMousePosition_ = Pointer();
  onBeginDrag.Raise();
}

void DraggableArea::OnDraggableAreaDragging() {
  if (!isDragging_) return;
  // A release is handed to what lies under it, and a mouse can go beyond this area.
  if (Input::TouchCount() == 0) return OnDraggableAreaEndDrag();
  const Vec2 before = std::exchange(lastMousePosition_, Pointer());
  onDragging.Raise(before, lastMousePosition_ - before);
}

void DraggableArea::OnDraggableAreaEndDrag() {
  if (std::exchange(isDragging_, false)) onEndDrag.Raise();
}
