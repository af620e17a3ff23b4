/*
 * Decides whether a screen point hits what is really drawn, by a sprite's alpha in one filter and
 * by a skeleton's mesh triangles in the other. Both bring the point into the node's local space
 * first.
 */
#include "ui/touch/hit_filters.h"

#include <algorithm>

#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"

bool ButtonAlphaRaycastFilter::IsImagePixelOpaque(const Graphic& graphic, Vec2 screenPoint) {
  constexpr float kLeastAlpha = 0.1f;

  if (!graphic.raycastTarget) return false;
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (!image) return true;
  const Node& node = image->GetNode();
  // Comes before the alpha lookup, which needs a point inside the rectangle to land within the
  // texture.
  if (!node.ContainsScreenPoint(screenPoint)) return false;
  const Sprite& sprite = image->GetSprite();
  if (!sprite || !sprite->IsReadable()) return true;

  // In a rectangle that starts at -50 and is 100 wide, a local x of 25 gives 0.75, which is pixel
  // 48 of a sprite 64 wide.
  const Vec2 uv = (node.ScreenToLocalPoint(screenPoint) - node.LocalRect().min) / node.Size();
  return sprite->AlphaAt(uv * Vec2(sprite->Size())) >= kLeastAlpha;
}

bool ButtonAlphaRaycastFilter::IsRaycastLocationValid(Vec2 screenPoint) {
  return std::ranges::any_of(GetNode().GetComponentsInChildren<Graphic>(), [&](const Graphic* graphic) {
    return graphic->IsEnabled() && IsImagePixelOpaque(*graphic, screenPoint);
  });
}

void ButtonAlphaRaycastFilter::Configure(const Attributes& attributes) {
  attributes.Read("alphaThreshold", alphaThreshold);
}

bool SkeletonMeshRaycaster::PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto side = [p](Vec2 from, Vec2 to) {
    return (p.y - from.y) * (to.x - from.x) - (p.x - from.x) * (to.y - from.y);
  };
  // Inside, all three sides have the same sign, and the winding decides which. For (0,0), (4,0),
  // (0,4) and the point (1,1) they are 4, 8 and 4.
  const auto [least, greatest] = std::minmax({side(a, b), side(b, c), side(c, a)});
  return least >= 0 || greatest <= 0;
}

bool SkeletonMeshRaycaster::IsRaycastLocationValid(Vec2 screenPoint) {
  const Vec2 point = GetNode().ScreenToLocalPoint(screenPoint);
  const Mesh& mesh = skeleton_->CurrentMesh();
  const auto corner = [&](size_t index) { return mesh.vertices[mesh.indices[index]].position; };
  // Written as `i + 2 < size` because the unsigned `size - 2` would wrap round on an empty mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (PointInTriangle(point, corner(i), corner(i + 1), corner(i + 2))) return true;
  }
  return false;
}
