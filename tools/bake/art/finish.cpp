/*
 * Derives new looks from a finished picture by combining silhouettes, fills and blend modes on
 * copies, so the caller's picture stays as it was.
 */
#include "art/finish.h"

#include <algorithm>

namespace bake {
namespace {

/// An average in which vivid pixels count for far more than outlines and paper.
Color KeyColor(const Picture& picture) {
  constexpr float kVividness = 1.4f;
  Vec4 sum{0};
  for (Vec2Int pixel{0}; pixel.y < picture.Size().y; ++pixel.y) {
    for (pixel.x = 0; pixel.x < picture.Size().x; ++pixel.x) {
      const Color color = picture.ColorAt(pixel);
      const float high = std::max({color.r, color.g, color.b});
      // Pure red weighs about 1 and a grey 0.0001, so greys decide only where nothing vivid is
      // painted.
      const float chroma = (high - std::min({color.r, color.g, color.b})) * high;
      sum += Vec4(Vec3(color), 1) * color.a * (chroma * chroma + 1e-4f);
    }
  }
  // Moves the average away from white: 0.5 becomes 0.3.
  return {1.0f - (1.0f - Vec3(sum) / sum.a) * kVividness, 1};
}

}  // namespace

Picture WithEdge(const Picture& picture, Color edge, float width) {
  constexpr float kShadowAlpha = 0.28f;
  // Leaves room for the shadow, which grows by 0.7, fades over 0.7 and drops by 0.3 of the width,
  // 1.7 in all.
  Picture result = picture.Padded(2 * width);
  result.Draw(picture.Silhouette(edge, width), Blend::Behind);
  const Picture shadow = picture.Silhouette(kPlum, width * 0.7f, width * 0.7f);
  result.DrawAt(shadow, {shadow.Area().min + Vec2(0, width * 0.3f), shadow.Area().size}, Blend::Behind, kShadowAlpha);
  return result.Trimmed();
}

Picture Ring(const Picture& picture, Color color, float width, float feather) {
  Picture ring = picture.Silhouette(color, width, feather);
  ring.Draw(picture, Blend::Erase);
  return ring;
}

Picture ColoredRim(const Picture& picture, float width) {
  Picture outside = picture.Padded(width);
  outside.Fill(kWhite);
  // What remains is everything around the shape. Grown inwards by the width and erased, it leaves
  // the core, which is then erased from the rim.
  outside.Draw(picture, Blend::Erase);
  Picture core = picture;
  core.Draw(outside.Silhouette(kWhite, width), Blend::Erase);

  Picture rim = picture;
  rim.Fill(KeyColor(picture), Blend::Atop);
  rim.Draw(core, Blend::Erase);
  return rim;
}

Picture Uncolored(Picture picture) {
  constexpr Vec3 kDark{0.42f, 0.36f, 0.62f};
  constexpr Vec3 kLight{0.89f, 0.85f, 0.96f};
  picture.Recolor([&](Color color, Vec2) {
    const float brightness = glm::dot(Vec3(color), Vec3(0.3f, 0.59f, 0.11f));
    return Color(glm::mix(kDark, kLight, glm::smoothstep(0.2f, 1.05f, brightness)), color.a);
  });
  return picture;
}

}  // namespace bake
