#pragma once

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/screen.h"
#include "support/engine_test.h"

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kYellow{255, 255, 0, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

inline void PrintTo(Color32 color, std::ostream* out) { PrintTo(glm::ivec4(color.r, color.g, color.b, color.a), out); }

MATCHER_P(LooksLike, expected, "") {
  return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                   std::abs(arg.a - expected.a)}) <= 4;
}

/// Red at the bottom left, green at the bottom right, blue at the top left and yellow at the top right.
inline Pixels Quarters(Vec2Int size = {64, 64}) {
  Pixels pixels(size);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const bool left = x < size.x / 2;
      pixels.At({x, y}) = y < size.y / 2 ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
    }
  }
  return pixels;
}

/// The pixel of a captured screen at a point of the canvas.
inline Color32 ColorAt(const Pixels& screen, Vec2 canvasPoint) {
  return screen.At(Screen::FromWorld({canvasPoint, 0}) * Screen::PixelScale());
}
