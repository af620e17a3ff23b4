/*
 * Calls the virtual function for an event through a table indexed by the kind's number, so the
 * table must keep the order of `PointerEventKind`.
 */
#include "engine/input/pointer.h"

void PointerHandler::OnPointerEvent(PointerEventKind kind, const PointerEventData& event) {
  static constexpr void (PointerHandler::* kFunctions[])(const PointerEventData&) = {
      &PointerHandler::OnPointerDown, &PointerHandler::OnPointerUp, &PointerHandler::OnPointerClick,
      &PointerHandler::OnBeginDrag,   &PointerHandler::OnDrag,      &PointerHandler::OnEndDrag,
      &PointerHandler::OnScroll};
  (this->*kFunctions[static_cast<int>(kind)])(event);
}
