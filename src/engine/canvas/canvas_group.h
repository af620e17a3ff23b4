#pragma once

#include "engine/input/pointer.h"

/// Fades, disables or lets touches through its node and everything below it.
///
/// Attributes: `alpha`, `interactable`, `blocksRaycasts`.
class CanvasGroup : public Component, public RaycastFilter {
 public:
  /// False when an enabled group on the node or above it is not interactable. Controls ask this before they act.
  static bool AllowsInteraction(const Node& node);

  bool IsRaycastLocationValid(Vec2) override { return blocksRaycasts; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void ModifyDrawState(DrawState& state) const override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
