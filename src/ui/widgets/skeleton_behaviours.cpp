/*
 * Controls skeletons in two separate ways: one component shows a single run of an animation and
 * reports its end, the other overwrites bone positions in LateUpdate.
 */
#include "ui/widgets/skeleton_behaviours.h"

#include "engine/core/log.h"
#include "engine/scene/attributes.h"

void SkeletalEffect::Play(Vec3 worldPosition, std::shared_ptr<SkeletonData> data) {
  GetNode().SetPosition(worldPosition);
  GetNode().SetActive(true);
  skeleton_->SetData(std::move(data));
  skeleton_->Play("animation").OnComplete(this, [this] { SkeletalEnd(); });
}

void SkeletalEffect::SkeletalEnd() {
  Log::Info("End");
  // Hidden before the action runs, so that an action which plays the effect again is not undone.
  GetNode().SetActive(false);
  if (effectEndAction) effectEndAction();
}

void SkeletonBoneMover::SetBonePosition(std::string_view boneName, Vec3 localPosition) {
  // The z of the position is not used.
  if (SkeletonGraphic::Bone* bone = skeleton_->FindBone(boneName)) {
    bone->x = localPosition.x;
    bone->y = localPosition.y;
  }
}

void SkeletonBoneMover::Configure(const Attributes& attributes) {
  attributes.Read("Bone1Position", Bone1Position);
  attributes.Read("Bone2Position", Bone2Position);
  attributes.Read("Bone3Position", Bone3Position);
  attributes.Read("Bone4Position", Bone4Position);
}

// Written anew each time, since the animation may have moved the bones meanwhile.
void SkeletonBoneMover::LateUpdate() {
  SetBonePosition("1", Bone1Position);
  SetBonePosition("2", Bone2Position);
  SetBonePosition("3", Bone3Position);
  SetBonePosition("4", Bone4Position);
}
