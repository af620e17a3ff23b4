#pragma once

#include <array>
#include <string>

#include "collage/views/sticker_in_scene.h"
#include "engine/canvas/text.h"

/// Pops the characters of the text on its node in, one after another.
class Test2 : public Component {
 public:
  void Start() override;

 private:
  Part<Text> text{this};
};

/// Logs the reasons that hide the slot on its node, each time it is enabled.
class ActiveSelfTester : public Component {
 public:
  void OnEnable() override;
};

/// Holds four bones of the skeleton on its node at given points, and logs where it finds them in each frame.
///
/// Attributes: `point1` to `point4`, at five times the skeleton's scale; `boneNames`, with spaces between them.
class SkeletonBoneVectorTester : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void Update() override;

  Vec3 point1{0};
  Vec3 point2{0};
  Vec3 point3{0};
  Vec3 point4{0};
  std::array<std::string, 4> boneNames{"ik1", "ik2", "ik3", "ik4"};
};
