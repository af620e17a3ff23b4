#pragma once

#include "engine/canvas/graphic.h"
#include "engine/input/pointer.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"

/// Lets a node be hit only where one of the images on it or below it is drawn.
///
/// Attribute: `alphaThreshold`.
class ButtonAlphaRaycastFilter : public Component, public RaycastFilter {
 public:
  /// Art that cannot be looked into counts as opaque.
  static bool IsImagePixelOpaque(const Graphic& graphic, Vec2 screenPoint);

  bool IsRaycastLocationValid(Vec2 screenPoint) override;
  void Configure(const Attributes& attributes) override;

  /// Kept for layouts that set it. The test itself always asks for a tenth.
  float alphaThreshold = 0.1f;
};

/// Lets a skeleton be hit only on the triangles of its present pose.
class SkeletonMeshRaycaster : public Component, public RaycastFilter {
 public:
  /// Edges count as inside, for either winding.
  static bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

  bool IsRaycastLocationValid(Vec2 screenPoint) override;

 private:
  Part<SkeletonGraphic> skeleton_{this};
};
