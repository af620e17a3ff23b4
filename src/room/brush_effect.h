#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/scene/part.h"

class Loader;
class RenderTexture;

namespace QuilloryUI {

/// Lets the rag rub a stain away. It repaints the picture of the raw image on its node, stamp by stamp, and counts how
/// far the rag has travelled over it.
class BrushEffect : public Component {
 public:
  /// Screen units of a stroke to each stamp.
  static constexpr float LerpDistance = 15;
  /// The stamps that one pass of the shader takes.
  static constexpr int MaxLerpCount = 20;

  /// Where the stamps of a step fall that has moved by `delta` and ends at `position`.
  static std::vector<Vec2> StampPoints(Vec2 position, Vec2 delta);

  /// Takes over the picture that the image shows now.
  void InitAndEnabled(Loader& loader);
  /// One step of a stroke, on the screen. It counts only when it ends over the stain.
  void OnRegDragging(Vec2 position, Vec2 delta);
  /// True once, when the stain has been rubbed enough.
  bool TryCompleted();

 private:
  void LerpBlend(Vec2 position, Vec2 delta);
  /// A stamp as least u, greatest u, least v and greatest v. One pixel of the brush covers one of the stain.
  Vec4 ConvertScreenToUV(Vec2 screenPoint) const;
  void Blend(std::span<const Vec4> stamps);

  Part<RawImage> imgSelf{this};
  std::shared_ptr<Material> brushMat;
  std::shared_ptr<Texture> brushTex;
  /// A pass reads the one that is shown and paints the other, and then they change places.
  std::shared_ptr<RenderTexture> shownBuffer;
  std::shared_ptr<RenderTexture> spareBuffer;
  bool isFinished = false;
  float currMoveDistance = 0;
};

}  // namespace QuilloryUI
