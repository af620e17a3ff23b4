#pragma once

#include "engine/core/event.h"
#include "engine/widgets/control.h"

/// A control that is tapped. It has the attributes of `Control`, and needs a graphic on its node or below it.
///
///     btnOk->onClick.Register(this, [this] { Close(); });
class Button : public Control {
 public:
  void OnPointerClick(const PointerEventData&) override { onClick.Raise(); }

  Event<> onClick;
};
