/*
 * Small helpers for finding a node's place in the tree, swapping siblings, and handling graphics
 * and toggles.
 */
#include "ui/node_utility.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/widgets/toggle.h"

namespace Extensions {

Node& FindNearestTo(const Component& component, const Node* target) {
  // With a null `target` the climb ends at the root, whose parent is null too. The throw below is
  // therefore reached only with a real target, whose path can be read.
  for (Node* node = &component.GetNode(); node; node = node->Parent()) {
    if (node->Parent() == target) return *node;
  }
  throw std::invalid_argument(component.GetNode().Path() + " does not lie below " + target->Path());
}

void SetAlpha(Graphic* graphic, float alpha) {
  if (graphic) graphic->SetAlpha(alpha);
}

Sprite ToDefaultSprite(std::shared_ptr<Texture> texture) {
  if (!texture) Log::Error("Texture2D 为 null，无法创建 Sprite");
  return texture;
}

void SwapSiblingIndex(const Component* a, const Component* b) {
  if (!a || !b) return;
  Node& first = a->GetNode();
  Node& second = b->GetNode();
  if (first.Parent() != second.Parent()) throw std::invalid_argument("两个对象不在同一父物体下，不能交换 SiblingIndex");
  const int firstIndex = first.SiblingIndex();
  first.SetSiblingIndex(second.SiblingIndex());
  // Uses the index saved earlier, since the first move has shifted the siblings: swapping B and D
  // in A B C D gives A C D B, then A D C B.
  second.SetSiblingIndex(firstIndex);
}

}  // namespace Extensions

Toggle* Utility::GetFirstActiveToggleInToggleGroup(const ToggleGroup& group) {
  for (Toggle* toggle : group.GetNode().GetComponentsInChildren<Toggle>(true)) {
    if (toggle->IsOn()) return toggle;
  }
  return nullptr;
}
