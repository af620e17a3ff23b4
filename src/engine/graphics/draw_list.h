#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/mesh.h"

class Material;
class Node;
class Texture;

/// What a node inherits from its ancestors as it is drawn.
struct DrawState {
  /// The part of the world that can be drawn on.
  Rect clip;
  float alpha = 1;

  void ClipTo(const Rect& rect) {
    const Vec2 min = glm::max(clip.min, rect.min);
    clip = {min, glm::max(glm::min(clip.Max(), rect.Max()) - min, Vec2(0))};
  }
};

/// How a mesh is coloured in.
struct Paint {
  /// Null is plain white.
  const Texture* texture = nullptr;
  /// Null draws the texture as it is.
  const Material* material = nullptr;
  /// Multiplies the colours of the vertices.
  Color tint = kWhite;
};

/// The triangles of one picture, in the world's space and in drawing order, gathered into as few batches as that
/// allows.
///
/// It leaves out what could not be seen, needs no graphics device, and only points to its textures and materials.
class DrawList {
 public:
  struct PackedVertex {
    Vec2 position;
    Vec2 uv;
    /// Premultiplied.
    std::array<std::uint8_t, 4> color;
  };

  struct Batch {
    const Texture* texture;
    const Material* material;
    Rect clip;
    /// It replaces what lies under it, so it needs no blending.
    bool opaque;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    /// Some vertex of it is not plain white.
    bool tinted = false;
  };

  /// Empties the list for a picture of this part of the world, on a target of that many pixels.
  void Begin(const Rect& view, Vec2Int pixels);
  /// Adds the node and all that is active below it.
  void AddTree(const Node& node) { AddTree(node, {.clip = view_}); }
  void Add(const Mesh& mesh, const Affine& toWorld, const Paint& paint, const DrawState& state);

  const Rect& View() const { return view_; }
  Vec2 PixelsPerUnit() const { return pixelsPerUnit_; }
  std::span<const PackedVertex> Vertices() const { return vertices_; }
  std::span<const std::uint32_t> Indices() const { return indices_; }
  std::span<const Batch> Batches() const { return batches_; }

 private:
  void AddTree(const Node& node, DrawState state);

  Rect view_;
  Vec2 pixelsPerUnit_{1};
  std::vector<PackedVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
};
