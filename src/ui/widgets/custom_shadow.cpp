/*
 * Changing the shadow only marks the node's graphic dirty. The shadow itself is made in
 * ModifyMesh, which doubles the mesh while the component is active and enabled.
 */
#include "ui/widgets/custom_shadow.h"

#include "engine/scene/attributes.h"

void CustomShadow::SetEffectColor(Color color) {
  effectColor_ = color;
  RequestRebuild();
}

void CustomShadow::SetEffectDistance(Vec2 distance) {
  constexpr float kLeastChange = 1e-5f;
  distance = glm::clamp(distance, -kMaxEffectDistance, kMaxEffectDistance);
  if (glm::distance(distance, effectDistance_) < kLeastChange) return;
  effectDistance_ = distance;
  RequestRebuild();
}

void CustomShadow::SetUseGraphicAlpha(bool use) {
  useGraphicAlpha_ = use;
  RequestRebuild();
}

void CustomShadow::Configure(const Attributes& attributes) {
  attributes.Read("effectColor", effectColor_);
  attributes.Read("useGraphicAlpha", useGraphicAlpha_);
  // The setter clamps the attribute to the largest distance on both axes.
  SetEffectDistance(attributes.Get("effectDistance", effectDistance_));
}

void CustomShadow::ModifyMesh(Mesh& mesh) {
  if (IsActiveAndEnabled()) ApplyShadow(mesh);
}

// The copies go last, so it is the first half that becomes the shadow and is drawn beneath.
void CustomShadow::ApplyShadow(Mesh& mesh) const {
  // The counts are taken before anything is appended, since both loops grow the vector they read.
  // With 4 vertices, index 2 gets the twin 6.
  const size_t vertexCount = mesh.vertices.size();
  for (size_t i = 0, count = mesh.indices.size(); i < count; ++i) {
    mesh.indices.push_back(static_cast<std::uint16_t>(mesh.indices[i] + vertexCount));
  }
  for (size_t i = 0; i < vertexCount; ++i) {
    mesh.vertices.push_back(mesh.vertices[i]);
    // Taken after push_back, which may move the vertices.
    Vertex& shadow = mesh.vertices[i];
    shadow.position += effectDistance_;
    // The alpha read here is still the graphic's own: 0.5 times 0.4 gives 0.2.
    shadow.color = {Vec3(effectColor_), effectColor_.a * (useGraphicAlpha_ ? shadow.color.a : 1)};
  }
}

void CustomShadow::RequestRebuild() {
  if (auto* graphic = GetNode().GetComponent<Graphic>()) graphic->SetMeshDirty();
}
