/*
 * Rubs a picture away by drawing brush stamps over a copy of it. InitAndEnabled must come first:
 * it loads the brush and copies the picture into a render texture that the image shows from then
 * on. Each drag step over the node is split into stamps, turned into texture bounds and painted in
 * one shader pass, and its length is added to the distance that TryCompleted judges.
 */
#include "room/brush_effect.h"

#include <algorithm>
#include <array>

#include "engine/assets/loader.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"
#include "foundation/custom_shaders.h"

namespace QuilloryUI {

std::vector<Vec2> BrushEffect::StampPoints(Vec2 position, Vec2 delta) {
  constexpr float kShortestStep = 0.3f;

  std::vector<Vec2> points;
  const float length = glm::length(delta);
  if (length < kShortestStep) return points;
  // A step of 30 gives 30 / 15 + 1 = 3 stamps, at a third, two thirds and the end of the way. One
  // of 600 would give 41 and is held at 20.
  const int count = std::min(RoundToInt(length / LerpDistance) + 1, MaxLerpCount);
  for (int i = 1; i <= count; ++i) points.push_back(position - delta * (1 - static_cast<float>(i) / count));
  return points;
}

void BrushEffect::InitAndEnabled(Loader& loader) {
  brushTex = loader.Load<Texture>("brush", "BrushImg");
  const std::shared_ptr<Texture> stain = imgSelf->GetTexture();
  if (!stain || !brushTex) throw std::runtime_error(GetNode().Path() + ": the stain or the brush has no picture");
  brushMat = std::make_shared<Material>(CustomShaders::Get(CustomShaders::BrushWithTexture));
  brushMat->SetTexture("_BrushTex", brushTex);

  shownBuffer = std::make_shared<RenderTexture>(stain->Size());
  spareBuffer = std::make_shared<RenderTexture>(stain->Size());
  Material copy(CustomShaders::Get(CustomShaders::AlphaBlendBlit));
  copy.SetTexture("_BlendTex", stain);
  Graphics::Blit(*stain, *shownBuffer, &copy);
  imgSelf->SetTexture(shownBuffer);
  isFinished = false;
  currMoveDistance = 0;
}

void BrushEffect::OnRegDragging(Vec2 position, Vec2 delta) {
  if (!shownBuffer || isFinished || !GetNode().ContainsScreenPoint(position)) return;
  LerpBlend(position, delta);
  // Steps too short to leave a stamp still add to the distance.
  currMoveDistance += glm::length(delta);
}

bool BrushEffect::TryCompleted() {
  constexpr float need2MoveDistance = 1;
  // A distance of exactly 1 is not yet enough.
  if (isFinished || currMoveDistance <= need2MoveDistance) return false;
  isFinished = true;
  return true;
}

void BrushEffect::LerpBlend(Vec2 position, Vec2 delta) {
  const std::vector<Vec2> points = StampPoints(position, delta);
  if (points.empty()) return;
  std::array<Vec4, MaxLerpCount> stamps;
  // The shader gets all 20 slots, so those without a point hold a rectangle of no area.
  stamps.fill(Vec4(0));
  std::ranges::transform(points, stamps.begin(), [this](Vec2 point) { return ConvertScreenToUV(point); });
  Blend(stamps);
}

Vec4 BrushEffect::ConvertScreenToUV(Vec2 screenPoint) const {
  const Vec2 middle = GetNode().ScreenToLocalPoint(screenPoint) / GetNode().Size() + 0.5f;
  // A brush 64 wide on a stain 256 wide has a half of 0.125, so a stamp in the middle spans 0.375
  // to 0.625.
  const Vec2 half = Vec2(brushTex->Size()) / 2.f / Vec2(shownBuffer->Size());
  return {middle.x - half.x, middle.x + half.x, middle.y - half.y, middle.y + half.y};
}

void BrushEffect::Blend(std::span<const Vec4> stamps) {
  brushMat->SetVectorArray("_BrushBounds", stamps);
  Graphics::Blit(*shownBuffer, *spareBuffer, brushMat.get());
  std::swap(shownBuffer, spareBuffer);
  // The image still holds the texture that was just read, so it must be handed the new one.
  imgSelf->SetTexture(shownBuffer);
}

}  // namespace QuilloryUI
