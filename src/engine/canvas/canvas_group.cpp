/*
 * Applies a group's settings to a branch of nodes: alpha through the draw state, interaction by a
 * climb up the parents.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/graphics/draw_list.h"
#include "engine/scene/attributes.h"

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* at = &node; at; at = at->Parent()) {
    // One blocking group is enough: an interactable group nearer to the node cannot lift it.
    const auto* group = at->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

void CanvasGroup::Configure(const Attributes& attributes) {
  attributes.Read("alpha", alpha);
  attributes.Read("interactable", interactable);
  attributes.Read("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::CopyState(const Component& original) {
  const auto& group = static_cast<const CanvasGroup&>(original);
  alpha = group.alpha;
  interactable = group.interactable;
  blocksRaycasts = group.blocksRaycasts;
}

// Nested groups multiply, so 0.5 inside 0.5 leaves 0.25.
void CanvasGroup::ModifyDrawState(DrawState& state) const { state.alpha *= glm::clamp(alpha, 0.0f, 1.0f); }
