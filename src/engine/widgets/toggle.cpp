/*
 * Keeps the state of a toggle in step with its nodes and its group. Taps and both setters end in
 * Set, which stores the state, shows it, switches the rest of the group off and raises the event
 * last.
 */
#include "engine/widgets/toggle.h"

#include "engine/scene/attributes.h"

namespace {
ToggleGroup* GroupOf(const Toggle& toggle) { return toggle.GetNode().GetComponentInParent<ToggleGroup>(); }
}  // namespace

void Toggle::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  attributes.Read("on", isOn_);
}

void Toggle::CopyState(const Component& original) {
  Control::CopyState(original);
  isOn_ = static_cast<const Toggle&>(original).isOn_;
}

// In a group this asks for true even when the toggle is on, and Set then returns early.
void Toggle::OnPointerClick(const PointerEventData&) { SetIsOn(!isOn_ || GroupOf(*this)); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  Show();
  // Going off leaves this null, so the nested Set(false) calls spread no further.
  if (const ToggleGroup* group = on ? GroupOf(*this) : nullptr) {
    for (Toggle* other : group->Toggles()) {
      if (other != this) other->Set(false, notify);
    }
  }
  if (notify) onValueChanged.Raise(on);
}

void Toggle::Show() {
  if (Node* on = GetNode().Find("On")) on->SetActive(isOn_);
  if (Node* off = GetNode().Find("Off")) off->SetActive(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  auto toggles = GetNode().GetComponentsInChildren<Toggle>(true);
  std::erase_if(toggles, [this](const Toggle* toggle) { return GroupOf(*toggle) != this; });
  return toggles;
}
