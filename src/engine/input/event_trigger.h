#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/input/pointer.h"

/// Takes every kind of finger event on its node, wanted or not, and passes each to those who registered for it.
class EventTrigger : public Component, public PointerHandler {
 public:
  using enum PointerEventKind;

  EventTrigger() : PointerHandler{PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag} {}

  Event<const PointerEventData&>& On(PointerEventKind kind) { return events_.at(static_cast<size_t>(kind)); }

  void OnPointerEvent(PointerEventKind kind, const PointerEventData& event) override { On(kind).Raise(event); }

 private:
  std::array<Event<const PointerEventData&>, static_cast<size_t>(Scroll)> events_;
};
