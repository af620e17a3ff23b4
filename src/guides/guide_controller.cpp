/*
 * Shows one guide step at a time on the mask and filters touches by it. Each step goes through
 * GuideEmpty, which stores it and clears the previous hole and bubbles; only then are a material
 * and a shape chosen. The stored step drives the rest: the touch filter, the following of targets
 * on a resize, and the check that ends the tutorial. Init must come first, as it collects the
 * bubbles.
 */
#include "guides/guide_controller.h"

#include <algorithm>

#include "engine/scene/attributes.h"
#include "engine/scene/screen.h"
#include "engine/widgets/layout_group.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_manager.h"
#include "guides/out_of_reach.h"

void RoleTalkController::Configure(const Attributes& attributes) {
  attributes.Read("roleTalkingType", roleTalkingType);
}

void RoleTalkController::Refresh(const GuideData& data) {
  GetNode().SetLocalPosition(Vec3(data.talkingPos, 0));
  txtContent->SetText(data.roleTalkingTxt);
  GetNode().SetActive(!data.roleTalkingTxt.empty());
  RebuildLayout(GetNode());
}

void GuideController::Configure(const Attributes& attributes) {
  attributes.Read("rectMat", rectMat);
  attributes.Read("circleMat", circleMat);
  attributes.Read("multiTargetMat", multiTargetMat);
}

void GuideController::Init() {
  roleTalkControllers = GetNode().GetComponentsInChildren<RoleTalkController>(true);
  Screen::Resized().Register(this, [this] { FollowTargets(); });
}

void GuideController::GuideScale(GuideData data) {
  GuideBase* shape = BeginSingleStep(std::move(data));
  // The argument has been moved from, so the step is read from where GuideEmpty stored it. An
  // Empty step yields no shape, and its targets are not read here.
  const GuideData& step = *currGuideData;
  if (shape)
    shape->Guide(*step.targetCanvas, step.target.at(0), step.scale, step.scaleTime, step.translateType,
                 step.movingTime);
}

void GuideController::GuideMove(GuideData data) {
  GuideBase* shape = BeginSingleStep(std::move(data));
  const GuideData& step = *currGuideData;
  if (shape) shape->Guide(*step.targetCanvas, step.target.at(0), step.translateType, step.movingTime);
}

void GuideController::GuideEmpty(GuideData data) {
  // Stored first, because the calls below read it. The middle noted next is where FollowTargets
  // starts measuring from.
  currGuideData = std::move(data);
  followedMiddle_ = MiddleOfFirstTarget();
  ResetMask();
  UpdateBubbles();
}

void GuideController::GuideMultiTarget(GuideData data) {
  GuideEmpty(std::move(data));
  mask->SetMaterial(multiTargetMat);
  multiTargetGuide->Guide(*currGuideData);
}

GuideBase* GuideController::BeginSingleStep(GuideData data) {
  GuideEmpty(std::move(data));
  switch (currGuideData->guideMaskType.at(0)) {
    case GuideMaskType::Circle:
      mask->SetMaterial(circleMat);
      return circleGuide;
    case GuideMaskType::Rect:
      mask->SetMaterial(rectMat);
      return rectGuide;
    // The material stays null, which FollowTargets takes as having no hole to cut again.
    case GuideMaskType::Empty:
      break;
  }
  return nullptr;
}

void GuideController::ResetMask() {
  circleGuide->ResetMask();
  rectGuide->ResetMask();
  mask->SetMaterial(nullptr);
}

std::optional<Vec2> GuideController::MiddleOfFirstTarget() const {
  const Node* first = currGuideData->target.empty() ? nullptr : currGuideData->target[0].Get();
  return first ? std::optional(first->WorldBounds().Center()) : std::nullopt;
}

void GuideController::FollowTargets() {
  if (!currGuideData || !GetNode().IsActive()) return;  // a hidden mask has no step on show
  const GuideData& step = *currGuideData;
  if (!mask->GetMaterial()) {
    // No hole: a step without one, or a mask shown again, which stays plain until the next step.
  } else if (step.guideMaskType.size() > 1) {
    multiTargetGuide->Guide(step);
  } else if (Node* target = step.target.empty() ? nullptr : step.target[0].Get(); target && step.targetCanvas) {
    GuideBase& shape = step.guideMaskType[0] == GuideMaskType::Circle ? static_cast<GuideBase&>(*circleGuide)
                                                                      : static_cast<GuideBase&>(*rectGuide);
    shape.Follow(*step.targetCanvas, *target);
  }

  const std::optional<Vec2> middle = MiddleOfFirstTarget();
  // The shift counts from the last place seen: a middle that goes from (100, 50) to (120, 50)
  // moves the bubble and the finger by (20, 0). When the target is gone nothing moves and the
  // place is forgotten, so its return only sets a new starting point.
  if (middle && followedMiddle_) {
    const Vec2 shift = *middle - *followedMiddle_;
    for (RoleTalkController* bubble : roleTalkControllers) {
      Node& node = bubble->GetNode();
      if (bubble->roleTalkingType == step.roleTalkingType) node.SetPosition(node.Position() + Vec3(shift, 0));
    }
    QuilloryUI::GuideFingerPanel::Shift(shift);
  }
  followedMiddle_ = middle;
}

void GuideController::UpdateBubbles() {
  for (RoleTalkController* bubble : roleTalkControllers) {
    // Hidden first, so that the previous step's bubble goes away; Refresh shows the matching one
    // if it has text.
    bubble->GetNode().SetActive(false);
    if (bubble->roleTalkingType == currGuideData->roleTalkingType) bubble->Refresh(*currGuideData);
  }
}

bool GuideController::IsDuringAnimation() const {
  const auto holdsThisStep = [this](const RoleTalkController* bubble) {
    return bubble->roleTalkingType == currGuideData->roleTalkingType && bubble->IsDuringAnimation;
  };
  return currGuideData && (circleGuide->IsDuringAnimation() || rectGuide->IsDuringAnimation() ||
                           std::ranges::any_of(roleTalkControllers, holdsThisStep));
}

bool GuideController::IsRaycastLocationValid(Vec2 screenPoint) {
  if (!currGuideData) return false;
  const GuideData& step = *currGuideData;
  const auto holdsPoint = [&](const Node* area) { return area && area->ContainsScreenPoint(screenPoint); };

  // With several holes, only the target at the index lets touches through; a negative index closes
  // the mask altogether.
  if (step.guideMaskType.size() != 1)
    return step.vaildTargetIndex < 0 || !holdsPoint(step.target.at(step.vaildTargetIndex));
  // A touch on any one of the targets passes. With no targets none_of is true, so the whole mask
  // blocks.
  if (step.guideMaskType[0] == GuideMaskType::Empty) return std::ranges::none_of(step.target, holdsPoint);
  // During the animation even a touch on the target is swallowed. Afterwards only the target's
  // area is open, or the whole mask if the step has no target.
  return IsDuringAnimation() || (!step.target.empty() && !holdsPoint(step.target[0]));
}

bool GuideController::IsWayThroughLost() const {
  if (!currGuideData) return false;
  const GuideData& step = *currGuideData;
  const auto isLost = [this](const Handle<Node>& target) { return IsOutOfReach(target.Get(), GetNode()); };

  // A step that lets nothing through is ended by its owner, as a pinch ends the lesson on pinching.
  if (step.guideMaskType.size() != 1)
    return step.vaildTargetIndex >= 0 && isLost(step.target.at(step.vaildTargetIndex));
  // all_of is true for an empty list, so without this check a tap on a step with no targets would
  // end the tutorial.
  if (step.target.empty()) return false;
  return step.guideMaskType[0] == GuideMaskType::Empty ? std::ranges::all_of(step.target, isLost)
                                                       : isLost(step.target[0]);
}

void GuideController::OnPointerClick(const PointerEventData&) {
  if (IsWayThroughLost()) GuideManager::EndAllGuides();
}
