#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/pixels.h"

struct _cairo;

namespace bake {

/// Where pixels lie on a drawing. Pictures on one grid fit together without being resampled.
struct Grid {
  /// Pixels per unit.
  float density = 1;
  /// A point at which pixels meet.
  Vec2 origin{0};
};

enum class Blend {
  Over,
  Behind,
  /// Paints only where there is paint already.
  Atop,
  Erase,
};

/// Pixels that know which area of a drawing they show. Like the drawing, a picture has y down.
class Picture {
 public:
  Picture() = default;
  /// A clear picture that shows exactly the area.
  Picture(Rect area, Vec2Int size);
  /// A clear picture that shows the area, widened to whole pixels of the grid.
  Picture(Rect area, Grid grid);

  const Rect& Area() const { return area_; }
  Vec2Int Size() const { return size_; }
  bool IsEmpty() const { return data_.empty(); }
  Vec2 PixelSize() const { return area_.size / Vec2(size_); }
  /// Whether a pixel is more than half covered. Those outside the picture are not.
  bool IsSolid(Vec2Int pixel) const;
  Color ColorAt(Vec2Int pixel) const;

  /// Draws with cairo, in pixels.
  void Paint(const std::function<void(_cairo*)>& paint);
  /// Draws another picture where it belongs.
  void Draw(const Picture& other, Blend blend = Blend::Over, float alpha = 1);
  /// Draws another picture stretched over an area.
  void DrawAt(const Picture& other, Rect area, Blend blend = Blend::Over, float alpha = 1);
  void Fill(Color color, Blend blend = Blend::Over);
  /// Replaces the colour of every pixel that is not clear. The function is also told the pixel's place in the drawing.
  void Recolor(const std::function<Color(Color, Vec2)>& change);

  /// Cut down to its paint and one clear pixel around it. Empty when there is no paint.
  Picture Trimmed() const;
  /// With clear pixels added for at least `margin` units on every side.
  Picture Padded(float margin) const;
  /// The smallest convex shape around the solid pixels, in one colour: the shape with its holes and gaps filled.
  Picture Hull(Color color) const;
  /// The solid shape in one colour, grown by `growth` units, with an edge that fades over a further `feather` units.
  Picture Silhouette(Color color, float growth, float feather = 0) const;

  Pixels ToPixels() const;

 private:
  std::uint32_t At(Vec2Int pixel) const { return data_[pixel.y * size_.x + pixel.x]; }
  std::uint32_t& At(Vec2Int pixel) { return data_[pixel.y * size_.x + pixel.x]; }
  /// The pixels from `min` up to `max`, which may reach outside.
  Picture Cut(Vec2Int min, Vec2Int max) const;

  Rect area_;
  Vec2Int size_{0};
  /// Premultiplied ARGB, row by row from the top.
  std::vector<std::uint32_t> data_;
};

Rect Inflated(const Rect& rect, float margin);
Rect Union(const Rect& a, const Rect& b);

}  // namespace bake
