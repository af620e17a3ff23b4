#pragma once

#include "engine/canvas/graphic.h"

/// Draws the graphic on its node a second time beneath itself, moved and tinted.
///
/// Attributes: `effectColor`, `effectDistance`, `useGraphicAlpha`.
class CustomShadow : public MeshEffect {
 public:
  static constexpr float kMaxEffectDistance = 600;

  Color effectColor() const { return effectColor_; }
  Vec2 effectDistance() const { return effectDistance_; }
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetEffectColor(Color color);
  void SetEffectDistance(Vec2 distance);
  void SetUseGraphicAlpha(bool use);

  void Configure(const Attributes& attributes) override;
  void OnEnable() override { RequestRebuild(); }
  void OnDisable() override { RequestRebuild(); }
  void ModifyMesh(Mesh& mesh) override;

 private:
  void ApplyShadow(Mesh& mesh) const;
  void RequestRebuild();

  Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};
