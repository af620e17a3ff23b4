#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/input/pointer.h"
#include "guides/guide_holes.h"

/// A speech bubble of the guide mask.
///
/// Attribute: `roleTalkingType`, its place among the bubbles.
class RoleTalkController : public Component {
 public:
  void Refresh(const GuideData& data);

  void Configure(const Attributes& attributes) override;

  int roleTalkingType = 0;
  /// While it is set, no touch gets through the mask.
  bool IsDuringAnimation = false;

 private:
  Part<Text> txtContent{this, "txtContent"};
};

/// On the image of the guide mask: shows a step with the holes and the bubbles, and decides which touches get through.
///
/// When the window changes, the holes are cut again around their targets, and the bubble and the finger move as far as
/// the first target has moved. A tap on the mask ends the tutorial when the target that it waits for is out of reach.
///
/// Attributes: the materials `rectMat`, `circleMat` and `multiTargetMat`.
class GuideController : public Component, public RaycastFilter, public PointerHandler {
 public:
  GuideController() : PointerHandler{PointerEventKind::PointerClick} {}

  void Init();
  void GuideScale(GuideData data);
  void GuideMove(GuideData data);
  void GuideEmpty(GuideData data);
  void GuideMultiTarget(GuideData data);
  /// Back to plain dimming.
  void ResetMask();
  bool IsDuringAnimation() const;

  /// True when the mask swallows the touch.
  bool IsRaycastLocationValid(Vec2 screenPoint) override;
  void OnPointerClick(const PointerEventData& event) override;
  void Configure(const Attributes& attributes) override;

 private:
  void FollowTargets();
  /// In the world; none without a first target.
  std::optional<Vec2> MiddleOfFirstTarget() const;
  /// Whether the step's way through leads to a target that is gone or off the screen.
  bool IsWayThroughLost() const;
  /// Takes the step, and returns the shape of its hole with the mask set up for it, or null when it has none.
  GuideBase* BeginSingleStep(GuideData data);
  void UpdateBubbles();

  Part<Image> mask{this};
  Part<CircleGuide> circleGuide{this};
  Part<RectGuide> rectGuide{this};
  Part<MultiTargetGuide> multiTargetGuide{this};
  std::shared_ptr<Material> rectMat;
  std::shared_ptr<Material> circleMat;
  std::shared_ptr<Material> multiTargetMat;
  std::vector<RoleTalkController*> roleTalkControllers;
  std::optional<GuideData> currGuideData;
  /// Where the step last saw its first target.
  std::optional<Vec2> followedMiddle_;
};
