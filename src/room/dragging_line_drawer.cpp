/*
 * Draws a four-sided outline from stretched copies of one bar. Awake makes both sets of sides,
 * from which DrawLine and HideLine pick by guideMode, so it must run before either. World points
 * become local ones, and each bar is centred between its two corners, turned and sized.
 */
#include "room/dragging_line_drawer.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/scene/part.h"
#include "ui/rect_geometry.h"

void DraggingLineDrawer::Awake() {
  const Image& line = FindPart<Image>(GetNode(), "Line");
  for (Sides* sides : {&guideImages, &images}) {
    for (Handle<Image>& side : *sides) side = &Instantiate(line, GetNode());
  }
}

void DraggingLineDrawer::DrawLine(std::span<const Vec3> points, DraggingLineType lineType, bool guideMode) {
  const Sides& sides = SidesFor(guideMode);
  if (points.size() != sides.size()) return Log::Error("数组长度不为4!!!");
  const auto corner = [&](size_t index) {
    return Vec2(GetNode().InverseTransformPoint(points[index % points.size()]));
  };
  // Side 3 runs from corner 3 to corner 4, which wraps to corner 0 and closes the outline.
  for (size_t i = 0; i < sides.size(); ++i) {
    sides[i]->GetNode().SetActive(true);
    sides[i]->SetColor(lineType == DraggingLineType::UnCorrect ? uncorrectColor : correctColor);
    SetLineVertical(*sides[i], corner(i), corner(i + 1));
  }
}

void DraggingLineDrawer::HideLine(bool guideMode) {
  for (const Handle<Image>& side : SidesFor(guideMode)) side->GetNode().SetActive(false);
}

void DraggingLineDrawer::SetLineVertical(Image& image, Vec2 start, Vec2 end) {
  Node& bar = image.GetNode();
  const Vec2 span = end - start;
  // A scale of 0 counts as 1 to keep the division below valid.
  const float scale = Extensions::FloatEqual(bar.LocalScale().y, 0) ? 1 : bar.LocalScale().y;
  bar.SetLocalPosition(Vec3(start + span / 2.f, 0));
  bar.SetRotation(glm::degrees(std::atan2(span.y, span.x)) - 90);
  // The scale stretches the size again, so a span of 10 at scale 2 and width 4 gives 5 + 2 = 7.
  bar.SetSize({bar.Size().x, glm::length(span) / scale + bar.Size().x / 2});
}
