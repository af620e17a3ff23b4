/*
 * These tests draw small scenes, textures and materials, then read pixels back and compare them at
 * chosen points. Most build nodes from markup and capture the screen; others draw into a
 * RenderTexture, or inspect the draw list without looking at a picture. Canvas points have their
 * origin at the centre with y upwards, and pixel rows count from the bottom. The active render
 * target is shared state, so what Clear and ReadPixels act on depends on the target set before
 * them.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/input/event_system.h"
#include "pictures.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using GraphicsTest = EngineTest;

// Every material made here gets a fresh shader under the same name, which the test of a broken
// shader looks for in the error.
Material MaterialOf(const char* source) { return Material(std::make_shared<Shader>("Test/Shader", source)); }

TEST(Pixels, SurvivesPngAndNamesABrokenFile) {
  Pixels pixels = Quarters({6, 4});
  // A half-clear pixel with four different channels would show swapped channels or colour lost
  // through multiplying by alpha.
  pixels.At({1, 0}) = {10, 20, 30, 40};
  const std::string png = pixels.EncodePng();
  EXPECT_EQ(Pixels::DecodePng(png, "good"), pixels);

  for (const std::string& broken : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2)}) {
    EXPECT_THAT([&] { Pixels::DecodePng(broken, "bad.png"); }, ThrowsMessage<std::exception>(HasSubstr("bad.png")));
  }
}

TEST_F(GraphicsTest, ImagesShowTheRightPartOfTheirSprite) {
  const struct {
    const char* attributes;
    // The image spans x from -400 to 400 and y from -200 to 200. Its quarters are blue and yellow
    // above, red and green below, so a colour tells which part of the sprite landed at a point.
    std::vector<std::pair<Vec2, Color32>> samples;
  } cases[] = {
      {"", {{{-390, -190}, kRed}, {{390, -190}, kGreen}, {{-390, 190}, kBlue}, {{410, 0}, kBlack}}},
      {R"(color="#00ffff80")", {{{390, 190}, {0, 128, 0, 255}}}},
      {R"(rotation="90")", {{{100, -300}, kRed}, {{300, 100}, kBlack}}},
      {R"(scale="-1 1 1")", {{{300, -100}, kRed}}},
      {R"(aspect="fit")", {{{-190, -190}, kRed}, {{-210, -190}, kBlack}}},
      {R"(aspect="cover")", {{{-390, -190}, kRed}, {{-390, -210}, kBlack}}},
      {R"(border="40 0 8 0")", {{{-380, -100}, kRed}, {{-340, -100}, kGreen}}},
      {R"(border="40 0 8 0" borderScale="4")", {{{-290, -100}, kRed}, {{-230, -100}, kGreen}}},
      {R"(fill="horizontal" fillAmount="0.25")", {{{-210, 100}, kBlue}, {{-190, 100}, kBlack}}},
      {R"(fill="vertical" fillAmount="0.25" fillReversed="true")", {{{100, 110}, kYellow}, {{100, 90}, kBlack}}},
      {R"(fill="radial" fillAmount="0.375")", {{{390, 190}, kYellow}, {{390, -50}, kGreen}, {{50, -190}, kBlack}}},
  };
  for (const auto& [attributes, samples] : cases) {
    Node& node = Build(fmt::format(R"(<Image name="image" size="800 400" {}/>)", attributes));
    FindPart<Image>(node).SetSprite(std::make_shared<Texture>(Quarters()));
    const Pixels screen = Graphics::CaptureScreen();
    for (const auto& [point, color] : samples) {
      EXPECT_THAT(ColorAt(screen, point), LooksLike(color)) << attributes << " at " << testing::PrintToString(point);
    }
    // Without this the next case would be drawn together with this image.
    node.Destroy();
  }
}

TEST_F(GraphicsTest, GroupsFadeAndMasksClipDrawingAndHits) {
  // The outer mask covers x from -200 to 200 and the inner from 0 to 400, so red shows only from 0
  // to 200, at half strength over blue. The image "after" shows that clipping ends with the masks'
  // subtree, and "hidden", last in order, would win every hit if inactive nodes counted.
  Build(R"(<Image name="back" anchor="stretch" color="#0000ff">
             <RectMask name="outer" size="400 400">
               <RectMask name="inner" pos="200 0" size="400 400">
                 <CanvasGroup alpha="0.5"/>
                 <Image name="red" anchor="stretch" size="2000 3000" color="#ff0000"/>
               </RectMask>
             </RectMask>
             <Image name="after" pos="0 -600" color="#00ff00"/>
             <Image name="hidden" anchor="stretch" active="false"/>
           </Image>)");
  const Pixels screen = Graphics::CaptureScreen();
  EXPECT_THAT(ColorAt(screen, {100, 0}), LooksLike(Color32{128, 0, 127, 255}));
  EXPECT_EQ(ColorAt(screen, {-100, 0}), kBlue);
  EXPECT_EQ(ColorAt(screen, {300, 0}), kBlue);
  EXPECT_EQ(ColorAt(screen, {0, -600}), kGreen);

  const auto topmostAt = [](Vec2 point) { return EventSystem::Raycast(Screen::FromWorld({point, 0})).front()->Name(); };
  EXPECT_EQ(topmostAt({100, 0}), "red");
  EXPECT_EQ(topmostAt({300, 0}), "back");
  // With the group no longer blocking, the ray passes through red to what lies behind it.
  Find<CanvasGroup>("inner").blocksRaycasts = false;
  EXPECT_EQ(topmostAt({100, 0}), "back");
}

TEST_F(GraphicsTest, TheListBatchesAndLeavesOutWhatCannotBeSeen) {
  Build(R"(<Node name="all" anchor="stretch">
             <Image name="first"/> <Image name="far" pos="5000 0"/> <Image name="clear" alpha="0"/> <Image name="second"/>
             <Image name="cover" anchor="stretch" alpha="0.5"/>
           </Node>)");
  DrawList list;
  const auto quadsPerBatch = [&] {
    list.Begin(Scene::Root().LocalRect(), Screen::WindowSize());
    list.AddTree(Scene::Root());
    std::vector<unsigned> quads;
    // A quad is two triangles, six indices.
    for (const DrawList::Batch& batch : list.Batches()) quads.push_back(batch.indexCount / 6);
    return quads;
  };
  // Of the small images, "far" is off the screen and "clear" is transparent, so two remain and
  // share a batch. The half-clear cover comes in a second one.
  EXPECT_THAT(quadsPerBatch(), testing::ElementsAre(2, 1));
  Find<Image>("cover").SetAlpha(1);
  // An opaque cover over the whole screen hides what was added before it, so only its own quad is
  // left.
  EXPECT_THAT(quadsPerBatch(), testing::ElementsAre(1));
}

TEST_F(GraphicsTest, ATextureAnswersTheSameBeforeAndAfterItIsDrawn) {
  constexpr Color32 kSheer{200, 100, 0, 102};
  Pixels pixels({200, 100}, {255, 255, 255, 0});
  pixels.At({150, 30}) = kSheer;
  const Texture texture(pixels);
  EXPECT_FLOAT_EQ(texture.AlphaAt({150, 30}), 0.4f);

  RenderTexture copy({200, 100});
  Graphics::TargetScope scope(copy);
  // Blit must replace what is there: blended, the clear texels would leave this white showing at
  // {5, 5}.
  Graphics::Clear(kWhite);
  Graphics::Blit(texture, copy);
  EXPECT_THAT(Graphics::ReadPixels().At({150, 30}), LooksLike(kSheer));
  EXPECT_EQ(Graphics::ReadPixels().At({5, 5}), Color32{});
  EXPECT_THAT(texture.ReadPixels().At({150, 30}), LooksLike(kSheer));
  EXPECT_FLOAT_EQ(texture.AlphaAt({150, 30}), 0.4f);
  // Points outside the texture count as clear instead of being clamped to its edge.
  EXPECT_EQ(texture.AlphaAt({-5, 500}), 0);
}

TEST_F(GraphicsTest, TexturesAreDrawnIntoRectanglesMeasuredFromTheTop) {
  {
    RenderTexture target({100, 100});
    Graphics::SetActiveTarget(&target);
    Graphics::Clear({0, 0, 0, 1});
    Graphics::DrawTexture({{10, 0}, {40, 40}}, Texture(Quarters()));
    const Pixels drawn = Graphics::ReadPixels();
    // The rectangle takes y from 0 to 40 below the top, which is rows 60 to 99 of the pixels read
    // back. Row 55 is already below it.
    EXPECT_EQ(drawn.At({15, 95}), kBlue);
    EXPECT_EQ(drawn.At({45, 65}), kGreen);
    EXPECT_EQ(drawn.At({45, 55}), kBlack);
  }
  // The target was destroyed at the end of the block and is no longer active, so there is nothing
  // to clear.
  EXPECT_THROW(Graphics::Clear(), std::logic_error);
}

TEST_F(GraphicsTest, MaterialsThatShareAShaderKeepTheirOwnProperties) {
  Material full = MaterialOf(R"(
    uniform float _Red; uniform int _Index; uniform vec4 _List[3]; uniform sampler2D _Other;
    void main() { fragColor = vec4(_Red, _List[_Index].y, texture(_Other, uv).b * texture(_MainTex, uv).r, 1.0); })");
  // Copied before any property is set, so a value stored in the shared shader instead of the
  // material would show up here.
  const Material empty = full;
  // Two vectors for an array of three: a shorter list is accepted, and index 1 picks the ones.
  const Vec4 list[] = {Vec4(0), Vec4(1)};
  full.SetFloat("_Red", 1);
  full.SetInt("_Index", 1);
  full.SetVectorArray("_List", list);
  full.SetTexture("_Other", std::make_shared<Texture>(Pixels({2, 2}, kBlue)));

  const Texture source(Pixels({2, 2}, kRed));
  RenderTexture target({4, 4});
  Graphics::Blit(source, target, &full);
  EXPECT_EQ(target.ReadPixels().At({1, 1}), (Color32{255, 255, 255, 255}));
  Graphics::Blit(source, target, &empty);
  EXPECT_EQ(target.ReadPixels().At({1, 1}), kBlack);

  // Building the material must not throw, since this stands outside the expectation; the source
  // error surfaces at the first draw.
  const Material broken = MaterialOf("void main() { nonsense }");
  EXPECT_THAT([&] { Graphics::Blit(source, target, &broken); },
              ThrowsMessage<std::exception>(HasSubstr("Test/Shader")));
}

TEST_F(GraphicsTest, AShaderSeesCanvasPositions) {
  auto& image = FindPart<Image>(Build(R"(<Image name="mask" anchor="stretch" color="#ff0000"/>)"));
  image.SetMaterial(
      std::make_shared<Material>(MaterialOf("void main() { fragColor = texture(_MainTex, uv) * tint * step(50.0, "
                                            "distance(canvasPosition, vec2(200, -700))); }")));
  const Pixels screen = Graphics::CaptureScreen();
  // step gives 0 closer than 50 units to (200, -700). This point is 40 away and the next 60, so
  // only the next keeps the tint.
  EXPECT_EQ(ColorAt(screen, {240, -700}), kBlack);
  EXPECT_EQ(ColorAt(screen, {260, -700}), kRed);
}

TEST_F(GraphicsTest, AnOffscreenCameraSeesOnlyItsSubtree) {
  // Large enough to reach the offscreen root at 100000, so only the choice of subtree keeps it out
  // of the target.
  Build(R"(<Image name="onScreen" size="900000 900000"/>)");
  Node& root = Scene::CreateOffscreenRoot("far");
  root.SetPosition(Vec2(100000));
  root.CreateChild("red").AddComponent<Image>().SetColor({1, 0, 0, 1});
  RenderTexture target({20, 20});
  Graphics::RenderTree(root, {Vec2(100000), Vec2(100)}, target);
  // The view shows 100 units on 20 pixels, 5 units each, starting at the red image's centre. Its
  // half width of 50 fills pixels 0 to 9.
  EXPECT_EQ(target.ReadPixels().At({9, 9}), kRed);
  EXPECT_EQ(target.ReadPixels().At({10, 9}), Color32{});
}

}  // namespace
