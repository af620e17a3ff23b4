/*
 * Plays small skeletons and checks the mesh they produce, the time they keep and the errors they
 * raise. Most tests use one arm parsed from the text below: root, arm and hand form a chain, and a
 * single attachment on the hand supplies the vertices. Wrist reads the first vertex, so one point
 * tells how the poses of all three bones combine. Advance moves the animation by an exact time,
 * while Wait and Frames go through the running scene.
 */
#include <gmock/gmock.h>

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "support/player.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// At rest the hand is at 10 + 100 = 110 along x, and the attachment's first corner lies on the
// hand itself. The error test cuts pieces out of this text by exact match, so a change here may
// need one there.
constexpr std::string_view kArm = R"(
<skeleton atlas="arm_atlas" bounds="-50 -100 200 200">
  <bone name="root"/>
  <bone name="arm" parent="root" pos="10 0"/>
  <bone name="hand" parent="arm" pos="100 0"/>
  <attachment bone="hand" rect="0 0 20 10" region="0 0 20 10"/>
  <animation name="raise" duration="1">
    <track bone="arm" property="rotate" keys="0:0 1:90" ease="Linear"/>
    <track bone="arm" property="scale" keys="0:1 1:2"/>
    <track bone="root" property="alpha" keys="0:1 1:0.5"/>
  </animation>
  <animation name="slide" duration="2"><track bone="hand" property="x" keys="0:0 2:200" ease="Linear"/></animation>
  <animation name="blink" duration="1"><track bone="arm" property="alpha" keys="0:1 0.5:0" ease="Step"/></animation>
</skeleton>)";

MATCHER_P2(IsAt, x, y, "") { return glm::distance(arg, Vec2(x, y)) < 0.1f; }

class SkeletonTest : public testing::Test, public Player {
 protected:
  SkeletonTest() { skeleton.SetData(std::make_shared<SkeletonData>(SkeletonData::Parse(kArm, "arm.skel"))); }

  // Throws when the mesh is empty, as it is while the hand is fully transparent.
  Vec2 Wrist() { return skeleton.CurrentMesh().vertices.at(0).position; }

  Node& node = Scene::Root().CreateChild("Arm");
  SkeletonGraphic& skeleton = node.AddComponent<SkeletonGraphic>();
};

TEST_F(SkeletonTest, BonesInheritTheirParentsPoseAndRestWhenAnAnimationLeavesThem) {
  skeleton.Play("raise");
  // Longer than the one second of the animation, which then holds its last pose.
  Wait(3);
  // Turned by 90 degrees and scaled by 2, the arm puts the hand 200 above its own place at (10,
  // 0). The alpha of 0.5 comes down from the root.
  EXPECT_THAT(Wrist(), IsAt(10, 200));
  EXPECT_FLOAT_EQ(skeleton.CurrentMesh().vertices[0].color.a, 0.5f);
  const std::optional<Rect> hand = skeleton.DrawnBounds("arm");
  ASSERT_TRUE(hand);
  // The 20 by 10 attachment is doubled to 40 by 20 and turned upright, so it reaches from x -10 to
  // 10 and from y 200 to 240. The bounds of a bone take in its descendants, hence the same result
  // for the root.
  EXPECT_THAT(hand->min, IsAt(-10, 200));
  EXPECT_THAT(hand->size, IsAt(20, 40));
  EXPECT_EQ(skeleton.DrawnBounds("root"), hand);
  EXPECT_EQ(skeleton.DrawnBounds("tail"), std::nullopt);

  // In a loop of 2 seconds, 4.5 is 0.5 into the third round, where the track adds 50 to the hand's
  // resting x: 110 + 50 = 160. The arm is back at rest because "slide" does not touch it.
  skeleton.Play("slide", true).trackTime = 4.5f;
  // Poses the bones for the time just written without moving it on.
  skeleton.Advance(0);
  EXPECT_THAT(Wrist(), IsAt(160, 0));

  skeleton.Play("blink");
  skeleton.Advance(0.49f);
  // A Step key holds its value until the next key, so alpha is still 1 at 0.49. At 0.51 it is 0,
  // and transparent attachments leave no vertices or bounds.
  EXPECT_EQ(skeleton.CurrentMesh().vertices.at(0).color.a, 1);
  skeleton.Advance(0.02f);
  EXPECT_TRUE(skeleton.CurrentMesh().vertices.empty());
  EXPECT_EQ(skeleton.DrawnBounds("arm"), std::nullopt);
}

TEST_F(SkeletonTest, CompletesOncePerRoundAndOnlyWhileActive) {
  int once = 0, rounds = 0;
  skeleton.Play("raise").OnComplete(node, [&] {
    ++once;
    // Starting the next animation from inside the callback must work while the finished one is
    // still being reported.
    skeleton.Play("blink", true).OnComplete(node, [&] { ++rounds; });
  });
  node.SetActive(false);
  Wait(2);
  EXPECT_EQ(once, 0);
  node.SetActive(true);
  Wait(4.5);
  EXPECT_EQ(once, 1);
  // Of the 4.5 active seconds, "raise" takes the first, and rounds of "blink" end at 2, 3 and 4.
  // The two inactive seconds before do not count.
  EXPECT_EQ(rounds, 3);
}

TEST_F(SkeletonTest, AReplacedAnimationOrAnEndedOwnerHearsNothing) {
  Node& owner = Scene::Root().CreateChild("Owner");
  std::vector<std::string> heard;
  skeleton.Play("raise").OnComplete(node, [&] { heard.push_back("replaced"); });
  skeleton.Queue("slide").OnComplete(node, [&] { heard.push_back("queued"); });
  // Play drops both the current animation and the queue, along with their callbacks.
  TrackEntry& entry = skeleton.Play("blink");
  entry.OnComplete(owner, [&] { heard.push_back("orphan"); });
  entry.OnComplete(node, [&] {
    heard.push_back("last");
    // Destroys the node that owns the skeleton and this callback while the callback is still
    // running.
    node.Destroy();
  });
  owner.Destroy();
  Wait(5);
  EXPECT_THAT(heard, ElementsAre("last"));
}

TEST_F(SkeletonTest, TheQueueWaitsForTheEndOfARoundAndLosesNoTime) {
  skeleton.Play("blink", true);
  skeleton.Advance(1.5f);
  skeleton.Queue("slide");
  skeleton.Advance(0.25f);
  // At 1.75 the second round is still going. It ends at 2, so the next step to 2.25 leaves 0.25
  // for "slide".
  EXPECT_EQ(skeleton.CurrentAnimation(), "blink");
  skeleton.Advance(0.5f);
  EXPECT_EQ(skeleton.CurrentAnimation(), "slide");
  EXPECT_FLOAT_EQ(skeleton.Current()->trackTime, 0.25f);

  // Long after the end of "slide", the queue has no round to wait for. The new animation starts
  // near 0 and is not charged for the time spent idle.
  skeleton.Advance(9);
  skeleton.Queue("raise");
  Frames();
  EXPECT_EQ(skeleton.CurrentAnimation(), "raise");
  EXPECT_LT(skeleton.Current()->trackTime, 0.1f);
}

TEST_F(SkeletonTest, WrittenBonesFitsAndClonesShowInTheMesh) {
  skeleton.FindBone("hand")->y = 30;
  EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
  Frames();
  EXPECT_THAT(Wrist(), IsAt(110, 30));

  skeleton.FitToBounds();
  // The node takes the size and pivot that make its own rectangle match the skeleton's bounds.
  EXPECT_EQ(node.LocalRect(), skeleton.Data()->bounds);

  node.SetPivot({0, 0});
  node.SetSize({400, 800});
  skeleton.SetFit(SkeletonGraphic::Fit::Stretch);
  // The wrist is (160, 130) from the lower corner of the bounds. Stretch scales 200 by 200 to 400
  // by 800, so this gives 160 * 2 and 130 * 4.
  EXPECT_THAT(Wrist(), IsAt(320, 520));
  skeleton.SetFit(SkeletonGraphic::Fit::Cover);
  // Cover uses the larger scale, 4, on both axes. The width of 800 is centred over 400, which
  // shifts x by -200: 160 * 4 - 200 = 440.
  EXPECT_THAT(Wrist(), IsAt(440, 520));

  skeleton.Play("slide", true);
  Wait(0.5);
  // Cloned halfway through the animation, the copy has to continue from the same time for both
  // wrists to agree later.
  auto& clone = Instantiate(skeleton, Scene::Root());
  Wait(0.5);
  EXPECT_EQ(clone.CurrentMesh().vertices.at(0).position, Wrist());
}

TEST_F(SkeletonTest, ABakedSkeletonIsDrawnFromItsAtlasThroughAMaterial) {
  Layouts::Parse(R"(
    <Image name="Stage" anchor="stretch" color="#BFE3F5">
      <SkeletonGraphic name="Plain" pos="0 550" size="900" fit="contain" data="kit/rabbit" animation="loop"/>
      <SkeletonGraphic name="Shadow" pos="0 -550" size="900" fit="contain" data="kit/rabbit" animation="loop"/>
    </Image>)",
                 "stage", Scene::Root());
  Find<SkeletonGraphic>("Shadow").SetMaterial(std::make_shared<Material>(std::make_shared<Shader>(
      "Grey", "void main() { fragColor = vec4(0.4, 0.4, 0.4, 1.0) * texture(_MainTex, uv).a * tint; }")));
  Wait(0.4);

  const Pixels picture = Screenshot("skeleton");
  const auto colorOf = [&](const char* name) { return picture.At(CenterOf(Find(name)) * Screen::PixelScale()); };
  // 0.4 * 255 = 102, where the texture is opaque. The stage's centre lies in the gap between the
  // two pictures, so it gives the bare background.
  EXPECT_EQ(colorOf("Shadow"), (Color32{102, 102, 102, 255}));
  EXPECT_NE(colorOf("Plain"), colorOf("Stage"));
  EXPECT_NE(colorOf("Plain"), colorOf("Shadow"));
}

TEST_F(SkeletonTest, ErrorsNameTheFile) {
  const auto namesIt = [](const char* what) {
    return ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("arm.skel"), HasSubstr(what)));
  };
  skeleton.Play("slide");
  EXPECT_THAT([&] { skeleton.Play("dance"); }, namesIt("dance"));
  // A failed Play leaves the current animation in place.
  EXPECT_EQ(skeleton.CurrentAnimation(), "slide");

  const struct {
    std::string sound, broken;
    const char* complaint;
  } faults[] = {
      {"</skeleton>", "", "mismatch"},
      {"-100 200 200", "-100 0 200", "bounds"},
      {"parent=\"root\"", "parent=\"hand\"", "hand"},
      {"region=", "area=", "region"},
      {"0:0 1:90", "0:0 1", "keys"},
      {"0:0 1:90", "", "keys"},
      {"0:0 1:90", "1:0 0:90", "order"},
      {"\"rotate\"", "\"shear\"", "property"},
      {"Linear", "Wobble", "Wobble"},
      {"duration=\"2\"", "duration=\"-2\"", "duration"},
  };
  for (const auto& fault : faults) {
    std::string xml(kArm);
    // Only the first match is replaced, and a piece that is not found makes replace throw
    // std::out_of_range, so each one must occur in kArm letter for letter.
    xml.replace(xml.find(fault.sound), fault.sound.size(), fault.broken);
    EXPECT_THAT([&] { SkeletonData::Parse(xml, "arm.skel"); }, namesIt(fault.complaint));
  }
}

}  // namespace
