#include "guides/guide_controller.h"

#include <algorithm>

#include "engine/scene/attributes.h"
#include "engine/widgets/layout_group.h"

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

void GuideController::Init() { roleTalkControllers = GetNode().GetComponentsInChildren<RoleTalkController>(true); }

void GuideController::GuideScale(GuideData data) {
  GuideBase* shape = BeginSingleStep(std::move(data));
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
  currGuideData = std::move(data);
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

void GuideController::UpdateBubbles() {
  for (RoleTalkController* bubble : roleTalkControllers) {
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

  if (step.guideMaskType.size() != 1)
    return step.vaildTargetIndex < 0 || !holdsPoint(step.target.at(step.vaildTargetIndex));
  if (step.guideMaskType[0] == GuideMaskType::Empty) return std::ranges::none_of(step.target, holdsPoint);
  return IsDuringAnimation() || (!step.target.empty() && !holdsPoint(step.target[0]));
}
