#pragma once

#include "engine/canvas/graphic.h"

/// Shows a sprite, or a plain rectangle of its colour when it has none.
///
/// Attributes: `sprite`; `border` (in the sprite's pixels: one number, or left, bottom, right, top) slices it so that
/// only its middle stretches, and `borderScale` is the canvas units that a border pixel takes; `aspect` is `stretch`,
/// `fit` or `cover`; `fill` is `none`, `horizontal`, `vertical` or `radial`, with `fillAmount` and `fillReversed`.
class Image : public Graphic {
 public:
  /// `Fit` shows the whole sprite inside the rectangle. `Cover` fills the rectangle and crops the sprite.
  enum class Aspect { Stretch, Fit, Cover };
  /// Unless reversed, a fill grows rightward, upward, or clockwise from the top.
  enum class Fill { None, Horizontal, Vertical, Radial };

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  /// Gives the node one unit for each pixel of the sprite. Does nothing without one.
  void SetNativeSize();

  void SetBorder(Vec4 pixels, float scale = 1);
  void SetAspect(Aspect aspect);
  void SetPreserveAspect(bool preserve) { SetAspect(preserve ? Aspect::Fit : Aspect::Stretch); }
  void SetFill(Fill fill, bool reversed = false);
  float FillAmount() const { return look_.fillAmount; }
  /// Clamped to the range from 0 to 1.
  void SetFillAmount(float amount);

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override { return sprite_.get(); }

 private:
  struct Look {
    Vec4 border{0};
    float borderScale = 1;
    Aspect aspect = Aspect::Stretch;
    Fill fill = Fill::None;
    bool fillReversed = false;
    float fillAmount = 1;
  };

  Sprite sprite_;
  Look look_;
};

/// Stretches a texture, often a render texture, over its rectangle.
///
/// Attribute: `texture`.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  /// Gives the node one unit for each pixel of the texture. Does nothing without one.
  void SetNativeSize();

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override { return texture_.get(); }

 private:
  std::shared_ptr<Texture> texture_;
};
