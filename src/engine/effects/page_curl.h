#pragma once

#include <optional>

#include "engine/canvas/graphic.h"

/// A picture whose bottom right corner can be curled back like a sticker's, showing a paler back and a soft shadow.
/// Flat, it is the picture filling the node's rectangle. To lay a sticker down:
///
///     curl->SetPage(sprite, size);
///     curl->DragCornerTo({-size.x / 2, 0});
///     curl->Release([this] { OnLaidDown(); });
class PageCurl : public Graphic {
 public:
  PageCurl() { raycastTarget = false; }

  /// Shows the picture flat, sizes the node, and forgets a release that is under way.
  void SetPage(Sprite sprite, Vec2 size);
  /// Folds the page so that its corner lies over the point, in the node's own space.
  void DragCornerTo(Vec2 point);
  /// Lets the page settle, which takes a second while the node is active, and runs `onFlat` when it lies flat.
  void Release(Action onFlat);

  void Update() override;
  void Draw(DrawList& list, const DrawState& state) override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override { return sprite_.get(); }

 private:
  float CurlRadius() const;
  void DrawShadow(DrawList& list, const DrawState& state) const;

  Sprite sprite_;
  Vec2 pull_{0};  // from the corner's place on the flat page to where it is held
  std::optional<float> settleTime_;
  Action onFlat_;
  Sprite blank_;  // the picture's shape in white
  Mesh back_;     // the part that is turned over; the graphic's own mesh is the rest
};
