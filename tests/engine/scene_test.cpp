/*
 * Checks how nodes are placed, called, cloned and built from XML layouts. Probe writes a word for
 * each callback into a string shared by the whole file, which the fixture clears before a test, so
 * the order of calls can be compared as text. Most expectations depend on when a frame runs: some
 * effects come at once, others wait for the next Frames.
 */
#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"
#include "engine/scene/screen.h"
#include "support/engine_test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string calls;

struct Probe : Component {
  void Configure(const Attributes& attributes) override { attributes.Read("speed", speed); }
  void Awake() override { calls += "awake "; }
  void OnEnable() override { calls += "enable "; }
  void Start() override { calls += "start "; }
  void Update() override { calls += "update "; }
  void LateUpdate() override { calls += "late "; }
  void OnDisable() override { calls += "disable "; }
  // The word depends on the icon, which shows whether the child part can still be reached while
  // its owner is being destroyed.
  void OnDestroy() override { calls += icon ? "destroy " : "destroy-without-parts "; }

  // Binds to the child of that name, which must carry an Image: a plain Node called "icon" is
  // refused as a missing part.
  Part<Image> icon{this, "icon"};
  float speed = 0;
};

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    RegisterComponent<Probe>("Probe");
    calls.clear();
  }
};

TEST_F(SceneTest, TheCanvasMatchesTheWidthWhenNarrowAndTheHeightWhenWide) {
  // 1080 / 450 = 2.4, so the height becomes 1050 * 2.4 = 2520. The wider window below keeps a
  // height of 2340 instead, and its width is 2340 * 900 / 1200 = 1755.
  Screen::SetWindowSize({450, 1050});
  EXPECT_THAT(Screen::Size(), IsNear(Vec2(1080, 2520)));
  Screen::SetWindowSize({900, 1200});
  EXPECT_THAT(Screen::Size(), IsNear(Vec2(1755, 2340)));
  EXPECT_THAT(Screen::ToWorld(Vec2(0)), IsNear(Vec3(-877.5, -1170, -2800)));
}

TEST_F(SceneTest, AnchorsPivotsAndScalesPlaceARectangle) {
  Node& outer = Build(R"(<Node name="outer" anchor="bottom-left" pivot="0 0" pos="40 170" size="400 200" scale="2">
                           <Node name="inner" anchor="stretch" pivot="1 0" margin="10 20 30 40"/>
                         </Node>)");
  Node& inner = *outer.Find("inner");
  // The outer corner is at (-540 + 40, -1170 + 170) = (-500, -1000). Margins run left, bottom,
  // right, top and are doubled by the scale, so the inner corner is (-500 + 20, -1000 + 40).
  EXPECT_THAT(inner.WorldCorners()[0], IsNear(Vec3(-480, -960, 0)));
  EXPECT_THAT(inner.WorldCorners()[2], IsNear(Vec3(240, -680, 0)));
  outer.SetSizeDelta({500, 200});
  EXPECT_THAT(inner.Size(), IsNear(Vec2(460, 140)));

  inner.SetRotation(30);
  inner.SetLocalScale({-1, 1, 1});
  const Corners before = inner.WorldCorners();
  // Changing the parent must keep the place in the world, even for a turned and mirrored node that
  // leaves a scaled parent.
  inner.SetParent(Scene::Root());
  for (int i = 0; i < 4; ++i) EXPECT_THAT(inner.WorldCorners()[i], IsNear(before[i]));
}

TEST_F(SceneTest, CallbacksComeInOrderAndStopAtOnceOnDestruction) {
  const int nodesBefore = Scene::NodeCount();
  // Built inactive, the probe gets no callback during the first frame; awake and enable wait for
  // SetActive.
  const Handle<Node> node = &Build(R"(<Probe name="p" active="false"><Image name="icon"/></Probe>)");
  Frames();
  node->SetActive(true);
  Frames(2);
  node->Destroy();
  EXPECT_EQ(calls, "awake enable start update late update late disable destroy ");
  // Once destroyed, the handle tests false and searches skip the node, but the object itself lives
  // until the frame ends.
  EXPECT_FALSE(node);
  EXPECT_EQ(node->Name(), "p");  // until the frame ends
  EXPECT_EQ(TryFind("p"), nullptr);

  Frames();
  EXPECT_THROW(node->Name(), std::logic_error);
  EXPECT_EQ(Scene::NodeCount(), nodesBefore);
}

TEST_F(SceneTest, ACloneBindsToItsOwnPartsAndKeepsLaterChanges) {
  auto& original = FindPart<Probe>(Build(R"(<Probe name="p" speed="3"><Image name="icon" color="#f00"/></Probe>)"));
  // Changed after parsing, so a clone made by reading the layout again would miss it. The original
  // is then destroyed to show that the clone does not lean on it.
  original.icon->SetAlpha(0.5f);
  const Probe& clone = Instantiate(original, Scene::Root());
  original.GetNode().Destroy();
  Frames();
  EXPECT_EQ(clone.speed, 3);
  EXPECT_EQ(clone.icon->GetNode().Parent(), &clone.GetNode());
  EXPECT_EQ(clone.icon->GetColor(), Color(1, 0, 0, 0.5f));
}

TEST_F(SceneTest, APieceTakesParametersAttributesAndChildren) {
  Node& slider =
      Build(R"(<Use piece="kit/Slider" name="s" handleName="knob" size="300 90"><Node name="extra"/></Use>)");
  EXPECT_EQ(slider.Size(), Vec2(300, 90));
  EXPECT_TRUE(slider.Find("knob") && slider.Find("extra"));
}

TEST_F(SceneTest, ABrokenLayoutNamesItsFaultAndLeavesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Node name='a'>\n<Node></Image>", "line 2"},
      {"<Node name='a'><Wobble name='b'/></Node>", "node \"b\": unknown component <Wobble>"},
      {"<Image name='a' colour='#fff'/>", "unknown attribute \"colour\""},
      {"<Node name='a' pos='1 two'/>", "\"pos\" must be 2 number"},
      {"<Image name='a' sprite='kit/nothing'/>", "kit/nothing"},
      {"<Use name='a' piece='kit/Nothing'/>", "kit/Nothing"},
      {"<Probe name='a'><Node name='icon'/></Probe>", "no part \"icon\""},
  };
  for (const auto& [xml, fault] : cases) {
    EXPECT_THAT([&] { Build(xml); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("test layout"), HasSubstr(fault))));
    // Node "a" may have been created before the fault was found, so a failed build has to remove
    // what it made.
    EXPECT_EQ(TryFind("a"), nullptr);
  }
}

}  // namespace
