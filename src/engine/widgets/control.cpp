#include "engine/widgets/control.h"

#include "engine/canvas/canvas_group.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/attributes.h"

bool Control::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetNode()); }

void Control::Configure(const Attributes& attributes) {
  attributes.Read("interactable", interactable);
  attributes.Read("disabledAlpha", disabledAlpha);
}

void Control::CopyState(const Component& original) {
  const auto& other = static_cast<const Control&>(original);
  interactable = other.interactable;
  disabledAlpha = other.disabledAlpha;
}

void Control::ModifyDrawState(DrawState& state) const {
  if (!interactable) state.alpha *= disabledAlpha;
}

void Control::OnPointerEvent(PointerEventKind kind, const PointerEventData& event) {
  // A drag that began must be seen to end, whatever has happened since.
  if (IsActiveAndEnabled() && (IsInteractable() || kind == EndDrag)) PointerHandler::OnPointerEvent(kind, event);
}
