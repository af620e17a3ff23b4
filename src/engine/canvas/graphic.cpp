/*
 * Caches the mesh of a graphic and draws it. `Draw` asks `CurrentMesh`, which has the subclass
 * rebuild a stale shape and then runs the node's enabled mesh effects over it. The colour goes
 * along with the draw call instead, so changing it needs no rebuild here.
 */
#include "engine/canvas/graphic.h"

#include "engine/graphics/draw_list.h"
#include "engine/scene/attributes.h"

const Mesh& Graphic::CurrentMesh() {
  const Rect rect = GetNode().LocalRect();
  if (!meshDirty_ && rect == meshRect_) return mesh_;

  meshDirty_ = false;
  meshRect_ = rect;
  mesh_.Clear();
  BuildMesh(mesh_);
  for (const auto& component : GetNode().Components()) {
    if (component.get() == this || !component->IsEnabled()) continue;
    if (auto* effect = dynamic_cast<MeshEffect*>(component.get())) effect->ModifyMesh(mesh_);
  }
  return mesh_;
}

void Graphic::Configure(const Attributes& attributes) {
  attributes.Read("color", color_);
  // Read after `color`, so it wins over the alpha given there.
  attributes.Read("alpha", color_.a);
  attributes.Read("material", material_);
  attributes.Read("raycast", raycastTarget);
}

void Graphic::CopyState(const Component& original) {
  const auto& graphic = static_cast<const Graphic&>(original);
  color_ = graphic.color_;
  material_ = graphic.material_;
  raycastTarget = graphic.raycastTarget;
}

void Graphic::Draw(DrawList& list, const DrawState& state) {
  if (color_.a <= 0) return;
  const Mesh& mesh = CurrentMesh();
  list.Add(mesh, GetNode().LocalToWorld(), {MainTexture(), material_.get(), color_}, state);
}
