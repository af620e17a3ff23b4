/*
 * Builds the rectangles and fans that show a sprite or texture. `Image::BuildMesh` first settles
 * the aspect, which shrinks either the rectangle or the part of the sprite used, and then the
 * fill, which limits what is shown of it. The result goes to one of three helpers, for a radial
 * sector, nine slices or a single cropped rectangle. The setters that affect the shape mark the
 * mesh dirty, and the building happens when it is next asked for.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/attributes.h"

namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};

/// The part of `rect` that `part` gives in fractions.
Rect PartOfRect(const Rect& rect, const Rect& part) { return {rect.min + rect.size * part.min, rect.size * part.size}; }

/// The fractions of a rectangle that a straight fill shows.
Rect FilledPart(int axis, float amount, bool reversed) {
  Rect part = kWhole;
  part.size[axis] = amount;
  // A reversed fill keeps the far end: an amount of 0.25 covers 0.75 to 1.
  if (reversed) part.min[axis] = 1 - amount;
  return part;
}

/// Adds as much of the piece as lies inside `limit`.
void AddCropped(Mesh& mesh, const Rect& piece, const Rect& uv, const Rect& limit) {
  const Vec2 min = glm::max(piece.min, limit.min);
  const Vec2 size = glm::min(piece.Max(), limit.Max()) - min;
  // This also drops pieces without width or height, so the division by `piece.size` below never
  // meets a zero.
  if (size.x <= 0 || size.y <= 0) return;
  // The texture is cropped by the same fractions as the piece: if 0 to 100 is cut off at 25, the
  // first quarter of `uv` remains.
  mesh.AddRect({min, size}, PartOfRect(uv, {(min - piece.min) / piece.size, size / piece.size}));
}

void AddSlices(Mesh& mesh, const Rect& rect, Vec2 spriteSize, Vec4 border, float scale, const Rect& limit) {
  const Vec2 low(border.x, border.y);
  const Vec2 high(border.z, border.w);
  // Borders that do not fit shrink by the same factor on both axes, so round corners stay round.
  for (const int axis : {0, 1}) {
    // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each takes 15 and the middle
    // column vanishes.
    if (const float both = low[axis] + high[axis]; both > 0) scale = std::min(scale, rect.size[axis] / both);
  }
  // Four lines on each axis bound the three columns and rows, with the same cells in the rectangle
  // and in the sprite.
  const Vec2 at[] = {rect.min, rect.min + low * scale, rect.Max() - high * scale, rect.Max()};
  const Vec2 uv[] = {Vec2(0), low / spriteSize, 1.0f - high / spriteSize, Vec2(1)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vec2* lines) {
        const Vec2 min(lines[column].x, lines[row].y);
        return Rect{min, Vec2(lines[column + 1].x, lines[row + 1].y) - min};
      };
      AddCropped(mesh, cell(at), cell(uv), limit);
    }
  }
}

/// A fan about the centre whose rim follows the rectangle's edge, with a vertex at every eighth of a turn.
void AddSector(Mesh& mesh, const Rect& rect, const Rect& uv, float amount, bool anticlockwise) {
  // The mesh must be empty, since the indices below count from 0. The eighths matter because they
  // put a vertex on each corner that the sector reaches.
  constexpr float kEighth = 0.125f;
  const auto add = [&](Vec2 at) { mesh.vertices.push_back({rect.min + rect.size * at, uv.min + uv.size * at}); };
  add(Vec2(0.5f));
  // An amount of 0.3 gives 3 steps, with rim vertices at 0, 0.125, 0.25 and 0.3. An amount of 0
  // gives no triangle.
  const int steps = static_cast<int>(std::ceil(amount / kEighth));
  for (int step = 0; step <= steps; ++step) {
    const float angle = std::min(step * kEighth, amount) * 2 * std::numbers::pi_v<float>;
    const Vec2 way(std::sin(anticlockwise ? -angle : angle), std::cos(angle));
    // Dividing by the longer component pushes the point from the circle out to the edge: at one
    // eighth, (0.71, 0.71) becomes (1, 1), the corner.
    add(0.5f + way * 0.5f / std::max(std::abs(way.x), std::abs(way.y)));
    if (step == 0) continue;
    // The centre is vertex 0, so the rim vertex of this step is `step + 1` and the one before it
    // is `step`.
    for (const int index : {0, step, step + 1}) mesh.indices.push_back(static_cast<std::uint16_t>(index));
  }
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  SetMeshDirty();
}

void Image::SetNativeSize() {
  if (sprite_) GetNode().SetSize(Vec2(sprite_->Size()));
}

void Image::SetBorder(Vec4 pixels, float scale) {
  look_.border = pixels;
  look_.borderScale = scale;
  SetMeshDirty();
}

void Image::SetAspect(Aspect aspect) {
  look_.aspect = aspect;
  SetMeshDirty();
}

void Image::SetFill(Fill fill, bool reversed) {
  look_.fill = fill;
  look_.fillReversed = reversed;
  SetMeshDirty();
}

void Image::SetFillAmount(float amount) {
  // The comparison is false for NaN too, which therefore becomes 0.
  look_.fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0;
  SetMeshDirty();
}

void Image::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("border", look_.border);
  attributes.Read("borderScale", look_.borderScale);
  attributes.Read("aspect", look_.aspect, {"stretch", "fit", "cover"});
  attributes.Read("fill", look_.fill, {"none", "horizontal", "vertical", "radial"});
  attributes.Read("fillReversed", look_.fillReversed);
  // Goes through the setter to be clamped, and that also marks the mesh dirty for the fields read
  // above.
  SetFillAmount(attributes.Get("fillAmount", look_.fillAmount));
}

void Image::CopyState(const Component& original) {
  Graphic::CopyState(original);
  const auto& image = static_cast<const Image&>(original);
  sprite_ = image.sprite_;
  look_ = image.look_;
}

void Image::BuildMesh(Mesh& mesh) {
  Rect rect = GetNode().LocalRect();
  // An empty rectangle shows nothing, and its zero scale would be divided by below.
  if (rect.size.x <= 0 || rect.size.y <= 0) return;

  Rect uv = kWhole;
  if (sprite_ && look_.aspect != Aspect::Stretch) {
    const Vec2 scales = rect.size / Vec2(sprite_->Size());
    if (look_.aspect == Aspect::Fit) {
      // A sprite of 100 by 50 in a square of 200 has scales 2 and 4, so its share is 1 by 0.5. The
      // pivot decides where the free half goes.
      const Vec2 share = std::min(scales.x, scales.y) / scales;
      rect = PartOfRect(rect, {(1.0f - share) * GetNode().Pivot(), share});
    } else {
      // For the same sprite the share is 0.5 by 1, so the middle half of its width, from 0.25 to
      // 0.75, fills the square.
      const Vec2 share = scales / std::max(scales.x, scales.y);
      uv = {(1.0f - share) * 0.5f, share};
    }
  }
  if (look_.fill == Fill::Radial) return AddSector(mesh, rect, uv, look_.fillAmount, look_.fillReversed);

  Rect shown = rect;
  if (look_.fill != Fill::None) {
    shown = PartOfRect(rect, FilledPart(look_.fill == Fill::Horizontal ? 0 : 1, look_.fillAmount, look_.fillReversed));
  }
  if (sprite_ && look_.border != Vec4(0)) {
    // The slices are laid out for the full rectangle and then cropped, so the borders stay put
    // while the fill amount changes.
    AddSlices(mesh, rect, Vec2(sprite_->Size()), look_.border, look_.borderScale, shown);
  } else {
    AddCropped(mesh, rect, uv, shown);
  }
}

void RawImage::SetNativeSize() {
  if (texture_) GetNode().SetSize(Vec2(texture_->Size()));
}

void RawImage::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  attributes.Read("texture", texture_);
}

void RawImage::CopyState(const Component& original) {
  Graphic::CopyState(original);
  texture_ = static_cast<const RawImage&>(original).texture_;
}

// The mesh does not depend on the texture, so `SetTexture` needs no rebuild.
void RawImage::BuildMesh(Mesh& mesh) { mesh.AddRect(GetNode().LocalRect(), kWhole); }
