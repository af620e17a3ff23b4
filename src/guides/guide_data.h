#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/scene/node.h"

enum class GuideMaskType { Empty = 0, Rect = 1, Circle = 2 };

/// Whether a hole jumps to its target or glides there.
enum class TranslateType { Direct = 0, Slow = 1 };

/// One step of the guide mask: its holes, what gets through, and what the rabbit says.
struct GuideData {
  using Targets = std::vector<Handle<Node>>;

  /// A hole that grows from `startScale` times the target's size.
  static GuideData ScaleGuide(Node& rect, GuideMaskType type, float startScale, float scaleTime, std::string text);
  /// A hole that glides over from the previous step's.
  static GuideData MoveGuide(Node& rect, GuideMaskType type, float movingTime, std::string text);
  /// No hole. Touches get through only within `clickableArea`.
  static GuideData EmptyGuide(std::string text, Targets clickableArea = {});
  static GuideData MultiTarget(Targets targets, std::vector<GuideMaskType> types, std::string text);

  /// The holes are measured in this node's space.
  Handle<Node> targetCanvas;
  Targets target;
  /// One for each target.
  std::vector<GuideMaskType> guideMaskType;
  TranslateType translateType = TranslateType::Direct;
  float movingTime = 0;
  float scale = 0;
  float scaleTime = 0;
  /// The bubble's place, from the middle of the screen.
  Vec2 talkingPos{0, -100};
  /// Empty hides the bubble.
  std::string roleTalkingTxt;
  /// Among several targets, the one through which touches pass.
  int vaildTargetIndex = -1;
  /// Which bubble speaks: 0 has the rabbit on its left, 1 on its right, and 2 grows with a long text.
  int roleTalkingType = 0;
  std::any userData;
};
