#pragma once

#include "engine/canvas/graphic.h"

class Toggle;
class ToggleGroup;

namespace Extensions {

/// The child of `target` that holds the component; with no target, the root of its tree.
Node& FindNearestTo(const Component& component, const Node* target);

template <class T>
T& AddComponentIfNotExist(Node& node) {
  T* existing = node.GetComponent<T>();
  return existing ? *existing : node.AddComponent<T>();
}

/// Null is ignored.
void SetAlpha(Graphic* graphic, float alpha);
/// Null is logged, and stays null.
Sprite ToDefaultSprite(std::shared_ptr<Texture> texture);
/// Null is ignored. Nodes with different parents throw.
void SwapSiblingIndex(const Component* a, const Component* b);

}  // namespace Extensions

namespace Utility {

/// The first toggle on the group's node or below it that is on, active or not.
Toggle* GetFirstActiveToggleInToggleGroup(const ToggleGroup& group);

}  // namespace Utility
