/*
 * Three separate components that each try out another component on their own node. Test2 sets up
 * its tweens once at the start, ActiveSelfTester logs when it is enabled, and
 * SkeletonBoneVectorTester reads its attributes and then moves bones in each update.
 */
#include "devtools/behaviours/view_testers.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/attributes.h"
#include "engine/tween/tweens.h"

void Test2::Start() {
  constexpr float kSecondsBetween = 0.3f;
  constexpr float kStepSeconds = 0.1f;
  constexpr float kOvershoot = 1.05f;
  for (int i = 0; i < text->CharacterCount(); ++i) {
    // Hides the character at once, since its tween only begins after the interval and it would
    // otherwise stand there in full until then.
    text->SetCharacterScale(i, 0);
    // Each character has its own sequence. The one at index 2 starts after 0.6 seconds, reaches
    // 1.05 at 0.7 and settles at 1 at 0.8.
    Sequence(this)
        .AppendInterval(i * kSecondsBetween)
        .Append(Tweens::CharacterScale(*text, i, 0, kOvershoot, kStepSeconds).SetEase(Easings::InOutSine))
        .Append(Tweens::CharacterScale(*text, i, kOvershoot, 1, kStepSeconds).SetEase(Easings::InOutSine));
  }
}

void ActiveSelfTester::OnEnable() {
  Log::Error("{}", FindPart<StickerInScene>(GetNode()).ActiveSelf.GetCurrentFlags());
}

void SkeletonBoneVectorTester::Configure(const Attributes& attributes) {
  attributes.Read("point1", point1);
  attributes.Read("point2", point2);
  attributes.Read("point3", point3);
  attributes.Read("point4", point4);
  std::istringstream names(attributes.Get<std::string>("boneNames", ""));
  for (std::string& boneName : boneNames) {
    // Names replace the defaults from the front: "a b" sets the first two and leaves "ik3" and
    // "ik4". Names after the fourth are ignored.
    if (std::string name; names >> name) boneName = name;
  }
}

void SkeletonBoneVectorTester::Update() {
  constexpr float kPointScale = 5;
  auto* skeleton = GetNode().GetComponent<SkeletonGraphic>();
  if (!skeleton) return;

  const std::array points{point1, point2, point3, point4};
  for (size_t i = 0; i < points.size(); ++i) {
    SkeletonGraphic::Bone* bone = skeleton->FindBone(boneNames[i]);
    if (!bone) {
      Log::Error("找不到骨骼 {}", boneNames[i]);
      continue;
    }
    // Logged before the write, so the line shows what the bone held when this update began.
    Log::Info("{};{}", bone->x, bone->y);
    // A point at x = 10 puts the bone at 2. The point's z is not used.
    bone->x = points[i].x / kPointScale;
    bone->y = points[i].y / kPointScale;
  }
}
