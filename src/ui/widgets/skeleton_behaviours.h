#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"

class ISkeletalEffect {
 public:
  virtual void Init(Action endAction) = 0;
  virtual void Play(Vec3 worldPosition, std::shared_ptr<SkeletonData> data) = 0;

 protected:
  ~ISkeletalEffect() = default;
};

/// Plays a skeleton's "animation" once at a place, and hides until it is played again.
class SkeletalEffect : public Component, public ISkeletalEffect {
 public:
  void Init(Action endAction) override { effectEndAction = std::move(endAction); }
  void Play(Vec3 worldPosition, std::shared_ptr<SkeletonData> data) override;

 private:
  void SkeletalEnd();

  Part<SkeletonGraphic> skeleton_{this};
  Action effectEndAction;
};

/// Pins the bones "1" to "4" of the skeleton on its node, whatever its animation does with them.
///
/// Attributes: `Bone1Position` to `Bone4Position`.
class SkeletonBoneMover : public Component {
 public:
  /// A bone that the skeleton lacks is skipped.
  void SetBonePosition(std::string_view boneName, Vec3 localPosition);

  void Configure(const Attributes& attributes) override;
  void LateUpdate() override;

  Vec3 Bone1Position{0};
  Vec3 Bone2Position{0};
  Vec3 Bone3Position{0};
  Vec3 Bone4Position{0};

 private:
  Part<SkeletonGraphic> skeleton_{this};
};
