/*
 * Reads colours from hex text, rounds floats, and builds and inverts the flat transforms of
 * Affine. Bad input gives an empty optional or zeros, not an exception.
 */
#include "engine/core/geometry.h"

#include <charconv>
#include <cmath>
#include <glm/trigonometric.hpp>

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;

  // One digit is divided by 15 and two by 255, so "#f80" equals "#ff8800": 8/15 is 136/255.
  // Without an alpha pair, alpha stays 1 from kWhite.
  const size_t digits = text.size() == 3 ? 1 : 2;
  Color color = kWhite;
  for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
    unsigned value = 0;
    const char* end = text.data() + digits;
    // from_chars stops at the first character that is not a hex digit, so "#12345g" fails here.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
    color[channel] = static_cast<float>(value) / (digits == 1 ? 15.f : 255.f);
  }
  return color;
}

int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

Affine Affine::From(Vec3 position, float degrees, Vec3 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, scale.z, position};
  const float cos = std::cos(glm::radians(degrees));
  const float sin = std::sin(glm::radians(degrees));
  return {Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y, scale.z, position};
}

Affine Affine::Inverse() const {
  // Zero, subnormal, infinite and NaN values all give 0, which keeps infinities out of the
  // inverse.
  const auto reciprocal = [](float value) { return std::isnormal(value) ? 1 / value : 0.f; };
  const float factor = reciprocal(xAxis.x * yAxis.y - xAxis.y * yAxis.x);
  Affine inverse{Vec2(yAxis.y, -xAxis.y) * factor, Vec2(-yAxis.x, xAxis.x) * factor, reciprocal(zScale)};
  inverse.origin = -inverse.Vector(origin);
  return inverse;
}
