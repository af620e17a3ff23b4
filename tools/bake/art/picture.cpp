/*
 * Holds pixels together with the area of the drawing they show, and changes them through cairo or
 * directly. Paint lends the pixels to cairo without copying them, and the methods that draw go
 * through it. DrawAt turns areas into pixels, so pictures of different sizes land where they
 * belong. Trimmed and Padded are both cuts with other limits, and Silhouette starts from a padded
 * copy to have room to grow.
 */
#include "art/picture.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "art/hull.h"

namespace bake {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// In pixels: an edge this close to a grid line is on it.
constexpr float kSnapTolerance = 0.01f;

// The surface uses the vector's memory, which must neither go away nor be resized while the
// surface lives. Cairo asks for writable bytes, hence the cast; a const picture serves only as a
// source and is not written to.
Surface SurfaceOver(const std::vector<std::uint32_t>& data, Vec2Int size) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.data()));
  return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4),
          cairo_surface_destroy};
}

cairo_operator_t OperatorOf(Blend blend) {
  // In the order of the enum, whose values are the indices.
  constexpr cairo_operator_t kOperators[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_DEST_OVER, CAIRO_OPERATOR_ATOP,
                                             CAIRO_OPERATOR_DEST_OUT};
  return kOperators[static_cast<int>(blend)];
}

// Takes a straight colour, multiplies it by its alpha and rounds: red at half alpha becomes
// 0x80800000.
std::uint32_t Pack(Color color) {
  const glm::uvec4 bytes(glm::clamp(Color(Vec3(color) * color.a, color.a), 0.0f, 1.0f) * 255.0f + 0.5f);
  return bytes.a << 24 | bytes.r << 16 | bytes.g << 8 | bytes.b;
}

Color32 Unpack(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return {};
  const auto channel = [&](int shift) -> std::uint8_t {
    const std::uint32_t value = pixel >> shift & 0xFF;
    // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The limit is for a channel above its alpha.
    return alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha);
  };
  return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

}  // namespace

// At least one pixel each way, so a picture made with an area is never empty, even if it shows
// nothing.
Picture::Picture(Rect area, Vec2Int size) : area_(area), size_(glm::max(size, 1)) {
  if (std::max(size_.x, size_.y) > Pixels::kMaxSide) {
    throw std::runtime_error(fmt::format("a picture of {} × {} pixels is too large", size_.x, size_.y));
  }
  data_.resize(size_.x * size_.y);
}

Picture::Picture(Rect area, Grid grid) {
  // The tolerance keeps rounding errors from adding a row or column: at 2 pixels per unit, an edge
  // at 3.002 gives 5.994 and so ends at pixel 6, not 7.
  const Vec2 min = glm::floor((area.min - grid.origin) * grid.density + kSnapTolerance);
  const Vec2 max = glm::ceil((area.Max() - grid.origin) * grid.density - kSnapTolerance);
  *this = Picture({grid.origin + min / grid.density, (max - min) / grid.density}, Vec2Int(max - min));
}

bool Picture::IsSolid(Vec2Int pixel) const {
  return pixel.x >= 0 && pixel.y >= 0 && pixel.x < size_.x && pixel.y < size_.y && At(pixel) >> 31;
}

Color Picture::ColorAt(Vec2Int pixel) const {
  const Color32 color = Unpack(At(pixel));
  return Color(color.r, color.g, color.b, color.a) / 255.0f;
}

void Picture::Paint(const std::function<void(cairo_t*)>& paint) {
  const Surface surface = SurfaceOver(data_, size_);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
  paint(cairo.get());
  // Drawing that cairo still holds back must be in the pixels before anyone reads them.
  cairo_surface_flush(surface.get());
}

void Picture::Draw(const Picture& other, Blend blend, float alpha) { DrawAt(other, other.area_, blend, alpha); }

void Picture::DrawAt(const Picture& other, Rect area, Blend blend, float alpha) {
  if (other.IsEmpty()) return;
  const Surface surface = SurfaceOver(other.data_, other.size_);
  Vec2 offset = (area.min - area_.min) / PixelSize();
  Vec2 size = area.size / PixelSize();
  // Rounding errors must not blur a picture that lies on the same grid.
  for (Vec2* value : {&offset, &size}) {
    if (glm::distance(*value, glm::round(*value)) < kSnapTolerance) *value = glm::round(*value);
  }
  Paint([&](cairo_t* cairo) {
    cairo_translate(cairo, offset.x, offset.y);
    cairo_scale(cairo, size.x / other.size_.x, size.y / other.size_.y);
    cairo_set_source_surface(cairo, surface.get(), 0, 0);
    cairo_set_operator(cairo, OperatorOf(blend));
    cairo_paint_with_alpha(cairo, alpha);
  });
}

void Picture::Fill(Color color, Blend blend) {
  Paint([&](cairo_t* cairo) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
    cairo_set_operator(cairo, OperatorOf(blend));
    cairo_paint(cairo);
  });
}

void Picture::Recolor(const std::function<Color(Color, Vec2)>& change) {
  const Vec2 pixelSize = PixelSize();
  for (Vec2Int pixel{0}; pixel.y < size_.y; ++pixel.y) {
    for (pixel.x = 0; pixel.x < size_.x; ++pixel.x) {
      if (At(pixel) != 0) At(pixel) = Pack(change(ColorAt(pixel), area_.min + (Vec2(pixel) + 0.5f) * pixelSize));
    }
  }
}

// Only the overlap is copied and the rest stays clear. With a `min` of -2, pixel 0 lands at 2.
Picture Picture::Cut(Vec2Int min, Vec2Int max) const {
  Picture result({area_.min + Vec2(min) * PixelSize(), Vec2(max - min) * PixelSize()}, max - min);
  const Vec2Int from = glm::max(min, 0);
  const Vec2Int to = glm::min(max, size_);
  for (int y = from.y; y < to.y; ++y) {
    std::copy_n(&data_[y * size_.x + from.x], to.x - from.x, &result.At(Vec2Int(from.x, y) - min));
  }
  return result;
}

Picture Picture::Trimmed() const {
  Vec2Int min = size_;
  Vec2Int max{-1};
  for (Vec2Int pixel{0}; pixel.y < size_.y; ++pixel.y) {
    for (pixel.x = 0; pixel.x < size_.x; ++pixel.x) {
      if (At(pixel) == 0) continue;
      min = glm::min(min, pixel);
      max = glm::max(max, pixel);
    }
  }
  // `max` is the last painted pixel, so the end lies two further on: paint in columns 3 to 5 gives
  // columns 2 to 6.
  return max.x < 0 ? Picture() : Cut(min - 1, max + 2);
}

Picture Picture::Padded(float margin) const {
  const Vec2Int pixels(glm::ceil(margin / PixelSize()));
  return Cut(-pixels, size_ + pixels);
}

Picture Picture::Hull(Color color) const {
  // Each row's outer corners are enough: the hull of the whole pixels is that of their ends.
  std::vector<Vec2> corners;
  for (int y = 0; y < size_.y; ++y) {
    int left = size_.x;
    int right = -1;
    for (int x = 0; x < size_.x; ++x) {
      if (!IsSolid({x, y})) continue;
      left = std::min(left, x);
      right = x;
    }
    if (right < 0) continue;
    for (const int x : {left, right + 1}) corners.insert(corners.end(), {Vec2(x, y), Vec2(x, y + 1)});
  }
  Picture result(area_, size_);
  if (corners.empty()) return result;
  const std::vector<Vec2> hull = ConvexHull(std::move(corners));
  result.Paint([&](cairo_t* cairo) {
    for (const Vec2 corner : hull) cairo_line_to(cairo, corner.x, corner.y);
    cairo_close_path(cairo);
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
    cairo_fill(cairo);
  });
  return result;
}

Picture Picture::Silhouette(Color color, float growth, float feather) const {
  Picture result = Padded(growth + feather);
  const Vec2Int size = result.size_;
  const float unit = PixelSize().x;
  // Even without a feather the edge fades over 1.5 pixels. For a growth of 2 pixels the radius is
  // then 3.5: coverage is full up to a distance of 2, about 0.26 at 3 and none from 3.5 on.
  const float fade = std::max(feather / unit, 1.5f);
  const float radius = growth / unit + fade;
  const int reach = static_cast<int>(radius) + 1;

  // The distance to the nearest solid pixel: first within each column, then across the columns in reach.
  std::vector<int> vertical(result.data_.size(), reach);
  for (int i = 0; i < std::ssize(vertical); ++i) {
    if (result.data_[i] >> 31) {
      vertical[i] = 0;
    } else if (i >= size.x) {
      vertical[i] = std::min(reach, vertical[i - size.x] + 1);
    }
  }
  for (int i = std::ssize(vertical) - size.x - 1; i >= 0; --i)
    vertical[i] = std::min(vertical[i], vertical[i + size.x] + 1);

  for (int y = 0; y < size.y; ++y) {
    const int* row = &vertical[y * size.x];
    for (int x = 0; x < size.x; ++x) {
      int squared = row[x] * row[x];
      // Stops once the sideways distance alone is no better than the best found. Past the border
      // the edge column is read again, which cannot win, as its true distance came first.
      for (int dx = 1; dx * dx < squared; ++dx) {
        const int dy = std::min(row[std::max(x - dx, 0)], row[std::min(x + dx, size.x - 1)]);
        squared = std::min(squared, dx * dx + dy * dy);
      }
      const float coverage = glm::smoothstep(0.0f, fade, radius - std::sqrt(static_cast<float>(squared)));
      result.At({x, y}) = Pack({Vec3(color), color.a * coverage});
    }
  }
  return result;
}

Pixels Picture::ToPixels() const {
  Pixels pixels(size_);
  for (int y = 0; y < size_.y; ++y) {
    // Turns the rows over, from y down to y up, and undoes the premultiplication.
    for (int x = 0; x < size_.x; ++x) pixels.At({x, size_.y - 1 - y}) = Unpack(At({x, y}));
  }
  return pixels;
}

Rect Inflated(const Rect& rect, float margin) { return {rect.min - margin, rect.size + 2 * margin}; }

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromCorners(glm::min(a.min, b.min), glm::max(a.Max(), b.Max()));
}

}  // namespace bake
