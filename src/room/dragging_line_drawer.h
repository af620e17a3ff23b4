#pragma once

#include <array>
#include <span>

#include "engine/canvas/image.h"

enum class DraggingLineType { Correct = 0, UnCorrect = 1 };

/// Outlines the resting face of the item in hand, and with a second set of lines the spot that the tutorial asks for.
/// It clones its child "Line", an upright bar, for each side.
class DraggingLineDrawer : public Component {
 public:
  /// Through four points of the world.
  void DrawLine(std::span<const Vec3> points, DraggingLineType lineType, bool guideMode);
  void HideLine(bool guideMode);

  void Awake() override;

  Color correctColor{85 / 255.f, 199 / 255.f, 96 / 255.f, 1};
  Color uncorrectColor{1, 0, 0, 1};

 private:
  using Sides = std::array<Handle<Image>, 4>;

  /// A little longer than asked, so that neighbouring sides close at the corners.
  static void SetLineVertical(Image& image, Vec2 start, Vec2 end);
  Sides& SidesFor(bool guideMode) { return guideMode ? guideImages : images; }

  Sides guideImages;
  Sides images;
};
