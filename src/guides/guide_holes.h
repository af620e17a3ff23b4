#pragma once

#include <memory>

#include "engine/canvas/image.h"
#include "engine/scene/part.h"
#include "engine/tween/tween.h"
#include "guides/guide_data.h"

/// One hole in the guide mask, cut by setting properties of the mask's material. Its shapes derive from this.
class GuideBase : public Component {
 public:
  /// A point of the world in the space of a canvas.
  static Vec2 WorldToScreenPoint(const Node& canvas, Vec3 worldPoint);

  /// Puts the hole, at its full size, around the target. Without a target it is larger than any screen.
  void Guide(const Node& canvas, const Node* target, TranslateType translateType, float time);
  /// The same, growing from `scale` times that size within `time`.
  void Guide(const Node& canvas, const Node* target, float scale, float time, TranslateType translateType,
             float moveTime);
  /// Closes the hole and stops it.
  void ResetMask();
  /// Cuts the hole again around where its target is now, as after a resize. A glide ends there at once; a growing
  /// hole goes on growing.
  void Follow(const Node& canvas, const Node& target);

  bool IsDuringAnimation() const { return scaling_.IsActive() || moving_.IsActive(); }
  Vec2 Center() const { return targetRect_.Center(); }

 private:
  virtual void Cut(Material& material, Vec2 halfSize) const = 0;
  void SetCenter(Vec2 point);

  Part<Image> mask_{this};
  std::shared_ptr<Material> material_;
  Rect targetRect_;
  Tween scaling_;
  Tween moving_;
};

/// The circle through the target's corners.
class CircleGuide : public GuideBase {
  void Cut(Material& material, Vec2 halfSize) const override;
};

class RectGuide : public GuideBase {
  void Cut(Material& material, Vec2 halfSize) const override;
};

/// Several holes at once, which do not move.
class MultiTargetGuide : public Component {
 public:
  /// The step needs at least two types.
  void Guide(const GuideData& data);

 private:
  Part<Image> mask_{this};
};
