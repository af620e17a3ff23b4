/*
 * Builds the steps that GuideController shows. MoveGuide extends ScaleGuide, which extends
 * MultiTarget, so the canvas of a step with holes is set in one place; EmptyGuide sets none.
 */
#include "guides/guide_data.h"

#include "engine/scene/scene.h"

GuideData GuideData::ScaleGuide(Node& rect, GuideMaskType type, float startScale, float scaleTime, std::string text) {
  // One mask type makes this a single-hole step: GuideController treats any other count as a
  // multi-target one.
  GuideData data = MultiTarget({&rect}, {type}, std::move(text));
  data.scale = startScale;
  data.scaleTime = scaleTime;
  return data;
}

GuideData GuideData::MoveGuide(Node& rect, GuideMaskType type, float movingTime, std::string text) {
  GuideData data = ScaleGuide(rect, type, 1, 0, std::move(text));
  data.translateType = TranslateType::Slow;
  data.movingTime = movingTime;
  return data;
}

// Without a clickable area, the mask swallows every touch.
GuideData GuideData::EmptyGuide(std::string text, Targets clickableArea) {
  return {
      .target = std::move(clickableArea), .guideMaskType = {GuideMaskType::Empty}, .roleTalkingTxt = std::move(text)};
}

GuideData GuideData::MultiTarget(Targets targets, std::vector<GuideMaskType> types, std::string text) {
  return {.targetCanvas = &Scene::Root(),
          .target = std::move(targets),
          .guideMaskType = std::move(types),
          .roleTalkingTxt = std::move(text)};
}
