#pragma once

#include <memory>

#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

class Material;

/// A component that draws a mesh in its node's rectangle, and that a pointer can hit there.
///
/// Attributes: `color`, `alpha`, `material`, `raycast`.
class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  void SetAlpha(float alpha) { SetColor({Vec3(color_), alpha}); }
  /// Null draws the texture as it is.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  /// The size that a layout group or a size fitter gives it. The height is the one for the present width.
  virtual float PreferredWidth() const { return GetNode().Size().x; }
  virtual float PreferredHeight() const { return GetNode().Size().y; }

  /// What is drawn, without the graphic's colour; rebuilt first if the rectangle has changed or `SetMeshDirty` was
  /// called.
  const Mesh& CurrentMesh();
  void SetMeshDirty() { meshDirty_ = true; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Draw(DrawList& list, const DrawState& state) override;

  bool raycastTarget = true;

 protected:
  /// Fills the empty mesh. Its colours are multiplied by the graphic's own afterwards.
  virtual void BuildMesh(Mesh& mesh) = 0;
  /// Null is plain white.
  virtual const Texture* MainTexture() const { return nullptr; }

 private:
  Color color_ = kWhite;
  std::shared_ptr<Material> material_;
  Mesh mesh_;
  Rect meshRect_;
  bool meshDirty_ = true;
};

/// Changes the mesh of the graphic on its node each time that is rebuilt.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(Mesh& mesh) = 0;
};
