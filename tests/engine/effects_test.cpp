/*
 * These tests drive particle bursts and page curls on simulated time and check the meshes, play
 * states and pictures that come out. The fixture joins gtest's Test to Player, whose waiting,
 * finding and screenshot calls step the effects, and hangs a stretched stage under the scene root
 * for the rest. Expected values follow from how long each test has waited, so changing one wait
 * shifts each check after it.
 */
#include <gtest/gtest.h>

#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/effects/page_curl.h"
#include "engine/effects/particles.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "support/player.h"

namespace {

class EffectsTest : public testing::Test, public Player {
 protected:
  Node& stage = Layouts::Parse(R"(<Image name="Stage" anchor="stretch" color="#BFE3F5"/>)", "stage", Scene::Root());
};

TEST_F(EffectsTest, ParticlesFlyWithinTheirFanFadeAndDie) {
  auto& burst = FindPart<Particles>(Layouts::Parse(R"(
    <Particles name="Burst" count="8" life="1" speed="400" direction="0" spread="40" width="2" alphaOverLife="1 0">
      <Particles name="Slow" count="1" life="2" speed="0" gravity="800" width="2"/>
    </Particles>)",
                                                   "burst", stage));
  Frames();
  EXPECT_FALSE(burst.IsPlaying());
  burst.Play();
  Wait(0.5);
  // Eight particles of four corners each make 32; the nested Slow keeps its own mesh.
  ASSERT_EQ(burst.CurrentMesh().vertices.size(), 32u);
  for (const Vertex& vertex : burst.CurrentMesh().vertices) {
    // At 400 units a second, half a second carries a particle 200 units. A spread of 40 means 20
    // degrees to either side, and 200 * cos(20) is about 188, hence the bound of 185.
    EXPECT_NEAR(glm::length(vertex.position), 200, 2);
    EXPECT_GT(vertex.position.x, 185);
    EXPECT_NEAR(vertex.color.a, 0.5, 0.02);
  }
  // Gravity alone moves this one: 800 * 0.5 * 0.5 / 2 = 100 units down.
  EXPECT_NEAR(Find<Particles>("Slow").CurrentMesh().vertices.at(0).position.y, -100, 6);

  Wait(1);
  // At 1.5 seconds the burst's own particles are dead, but Slow lives for 2, and a parent counts
  // as playing while its child does.
  EXPECT_TRUE(burst.CurrentMesh().vertices.empty() && burst.IsPlaying());
  Wait(1);
  EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(EffectsTest, TheKitsBurstsAreOverWithinFourSeconds) {
  auto& stars = FindPart<Particles>(Layouts::Load("kit", "StarBurst", stage));
  auto& confetti = FindPart<Particles>(Layouts::Load("kit", "Confetti", stage));
  stars.GetNode().SetAnchoredY(-700);
  confetti.GetNode().SetAnchoredY(-100);
  confetti.Play();
  Wait(0.6);
  stars.Play();
  Wait(0.35);
  Screenshot("particles");
  EXPECT_TRUE(stars.IsPlaying() && confetti.IsPlaying());
  // Confetti has now run for 0.6 + 0.35 + 3.05 = 4 seconds.
  Wait(3.05);
  EXPECT_FALSE(stars.IsPlaying() || confetti.IsPlaying());
}

TEST_F(EffectsTest, ACurledPageSettlesInASecondExactlyOntoItsPicture) {
  Loader loader;
  int flat = 0;
  // Each row starts later than the one below it, so one picture shows the whole movement.
  for (const float y : {-850, -290, 290, 850}) {
    for (const auto& [name, x] : {std::pair("rabbit_hug", -270), {"card_blush", 270}}) {
      Node& node = stage.CreateChild(name);
      node.SetAnchoredPosition({x, y});
      auto& curl = node.AddComponent<PageCurl>();
      curl.SetPage(loader.Load<Texture>("kit", name), {400, 500});
      curl.DragCornerTo({-200, 0});
      curl.Release([&] { ++flat; });
    }
    Wait(y < 850 ? 0.2 : 0);
  }
  Screenshot("page-curl");
  // The rows were released at 0, 0.2, 0.4 and 0.6 seconds. This wait ends at 0.95, just before the
  // first row lands; the next ends at 1.65, after the last is due at 1.6.
  Wait(0.35);
  EXPECT_EQ(flat, 0);
  Wait(0.7);
  EXPECT_EQ(flat, 8);

  const Pixels settled = Graphics::CaptureScreen();
  // Each node was named after its texture, so the name loads the same picture for a plain image,
  // which must match the settled curl pixel for pixel.
  for (Node* node : stage.Children()) {
    FindPart<PageCurl>(*node).SetEnabled(false);
    node->AddComponent<Image>().SetSprite(loader.Load<Texture>("kit", node->Name()));
  }
  EXPECT_TRUE(settled == Graphics::CaptureScreen());
}

}  // namespace
