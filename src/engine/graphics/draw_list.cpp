/*
 * Turns a tree of nodes into packed vertices, indices and batches that a renderer can draw in
 * order. After `Begin` sets the view, `AddTree` walks down the nodes and lets their components
 * call `Add` with meshes. `Add` moves each mesh into world space, drops what is out of sight, and
 * extends the last batch when texture, material, clip and opacity all match.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <limits>

#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

namespace {

using PackedVertex = DrawList::PackedVertex;

/// In units. Stretched nodes miss the edges of the view by rounding errors.
constexpr float kTolerance = 0.05f;
constexpr std::array<std::uint8_t, 4> kPackedWhite{255, 255, 255, 255};

// Clamps, premultiplies by alpha and rounds to the nearest byte. Red 1, green 0.5, blue 0 at alpha
// 0.5 becomes 128, 64, 0, 128.
std::array<std::uint8_t, 4> Pack(Color color) {
  color = glm::clamp(color, 0.0f, 1.0f);
  const Vec4 bytes = Vec4(Vec3(color) * color.a, color.a) * 255.0f + 0.5f;
  return {static_cast<std::uint8_t>(bytes.r), static_cast<std::uint8_t>(bytes.g), static_cast<std::uint8_t>(bytes.b),
          static_cast<std::uint8_t>(bytes.a)};
}

/// Whether the mesh is one evenly coloured rectangle, as `Mesh::AddRect` makes it.
bool IsPlainRect(const Mesh& mesh) {
  if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
  const Vertex* v = mesh.vertices.data();
  return v[1].position == Vec2(v[0].position.x, v[2].position.y) &&
         v[3].position == Vec2(v[2].position.x, v[0].position.y) && v[0].color == v[1].color &&
         v[0].color == v[2].color && v[0].color == v[3].color;
}

/// Shrinks a rectangle that shows a whole texture to the part of it that has any colour.
void TrimToVisible(std::span<PackedVertex> quad, const Rect& visible) {
  // Applies only when the corners carry the full 0 to 1 range, since `visible` is measured on the
  // whole texture.
  if (quad[0].uv != Vec2(0, 0) || quad[1].uv != Vec2(0, 1) || quad[2].uv != Vec2(1, 1)) return;
  // Taken before the loop, which overwrites the corners. If the visible part spans 0.25 to 0.75
  // across, a quad from x = 0 to 100 shrinks to 25 to 75 and its uv to the same share.
  const Vec2 origin = quad[0].position;
  const Vec2 across = quad[3].position - origin;
  const Vec2 up = quad[1].position - origin;
  for (PackedVertex& vertex : quad) {
    vertex.uv = visible.min + visible.size * vertex.uv;
    vertex.position = origin + across * vertex.uv.x + up * vertex.uv.y;
  }
}

bool Covers(const Rect& outer, const Rect& inner) {
  // How far `inner` sticks out of `outer` on each axis, negative where it lies inside.
  const Vec2 overhang = glm::max(outer.min - inner.min, inner.Max() - outer.Max());
  return overhang.x <= kTolerance && overhang.y <= kTolerance;
}

}  // namespace

void DrawList::Begin(const Rect& view, Vec2Int pixels) {
  view_ = view;
  pixelsPerUnit_ = Vec2(pixels) / view.size;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// The state comes by value, so what a node changes reaches its descendants but not its siblings.
void DrawList::AddTree(const Node& node, DrawState state) {
  if (!node.IsActiveSelf()) return;
  // All the changes to the state are made before the first component draws, so the order of
  // components does not decide which of them a drawing sees.
  for (const auto& component : node.Components()) {
    if (component->IsEnabled()) component->ModifyDrawState(state);
  }
  // Leaves out the whole subtree, not just this node.
  if (state.alpha <= 0 || state.clip.size.x <= 0 || state.clip.size.y <= 0) return;
  for (const auto& component : node.Components()) {
    if (component->IsEnabled()) component->Draw(*this, state);
  }
  for (int index = 0; index < node.ChildCount(); ++index) AddTree(node.Child(index), state);
}

void DrawList::Add(const Mesh& mesh, const Affine& toWorld, const Paint& paint, const DrawState& state) {
  const Color tint(Vec3(paint.tint), paint.tint.a * state.alpha);
  if (mesh.indices.empty() || tint.a <= 0) return;

  const size_t first = vertices_.size();
  // The vertices are appended before it is known whether the mesh shows. If it does not, the list
  // is cut back to `first`.
  vertices_.resize(first + mesh.vertices.size());
  PackedVertex* packed = &vertices_[first];
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  // With a material the outcome depends on its shader, so such a mesh is never taken as opaque.
  bool opaque = !paint.material && (!paint.texture || paint.texture->IsOpaque());
  bool tinted = false;
  Color color = mesh.vertices.front().color;
  auto packedColor = Pack(color * tint);
  for (const Vertex& vertex : mesh.vertices) {
    // Colours are packed again only when they change from one vertex to the next, as most
    // neighbours share one.
    if (vertex.color != color) {
      color = vertex.color;
      packedColor = Pack(color * tint);
    }
    const Vec2 position = toWorld.Point(vertex.position);
    *packed++ = {position, vertex.uv, packedColor};
    min = glm::min(min, position);
    max = glm::max(max, position);
    opaque &= packedColor[3] == 255;
    tinted |= packedColor != kPackedWhite;
  }
  const Rect bounds{min, max - min};
  if (!bounds.Overlaps(state.clip) || min == max) return vertices_.resize(first);

  // Without rotation or skew the bounds of a rectangle are the rectangle itself, which the test
  // for covering the view relies on.
  const bool isUpright = toWorld.xAxis.y == 0 && toWorld.yAxis.x == 0;
  if (opaque && isUpright && Covers(bounds, view_) && Covers(state.clip, view_) && IsPlainRect(mesh)) {
    // Nothing that was drawn so far shows through, as when a panel opens over another.
    indices_.clear();
    // The vertices stay, because `first` counts them and the new indices are offset by it.
    batches_.clear();
  } else if (paint.texture && !paint.material && paint.texture->VisibleArea().size != Vec2(1) && IsPlainRect(mesh)) {
    TrimToVisible(std::span(vertices_).last(4), paint.texture->VisibleArea());
  }

  const size_t firstIndex = indices_.size();
  const Batch* last = batches_.empty() ? nullptr : &batches_.back();
  if (!last || last->texture != paint.texture || last->material != paint.material || last->opaque != opaque ||
      last->clip != state.clip) {
    batches_.push_back({paint.texture, paint.material, state.clip, opaque, static_cast<std::uint32_t>(firstIndex), 0});
  }
  batches_.back().tinted |= tinted;
  batches_.back().indexCount += mesh.indices.size();
  indices_.resize(firstIndex + mesh.indices.size());
  // Indices count from the start of the mesh, so they are shifted to its place in the list. With
  // `first` at 8, index 2 becomes 10.
  std::transform(mesh.indices.begin(), mesh.indices.end(), indices_.begin() + firstIndex,
                 [&](std::uint16_t index) { return static_cast<std::uint32_t>(first + index); });
}
