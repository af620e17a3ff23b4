#pragma once

#include "engine/input/pointer.h"

/// Keeps the drawing and the hits of its node and of everything below it inside the node's upright bounds.
class RectMask : public Component, public RaycastFilter {
 public:
  bool IsRaycastLocationValid(Vec2 screenPoint) override;
  void ModifyDrawState(DrawState& state) const override;
};
