/*
 * Feeds fingers into a running engine and checks where the input ends up: at the pointer, at a
 * pinched view, at a node beneath another, or at nothing. Scenes are built from markup inside the
 * tests, and those that loop destroy their node after each case, so that the next one starts
 * without it.
 */
#include "engine/input/event_trigger.h"
#include "engine/scene/screen.h"
#include "engine/widgets/button.h"
#include "support/game_test.h"
#include "ui/touch/pass_event.h"
#include "ui/touch/pinch.h"

namespace {

using TouchTest = GameTest;
using enum PointerEventKind;

TEST_F(TouchTest, ASecondFingerNeverMovesThePointer) {
  const MultiTouchHandler& handler = MultiTouchHandler::Instance();
  Press({100, 100});
  Input::Feed::FingerDown(1, {800, 800});
  MoveTo({200, 100});
  EXPECT_EQ(handler.GetMousePosition(), Vec2(200, 100));
  Release();
  // The second finger is now the only one down, and even so the pointer must stay where the first
  // one left it.
  Input::Feed::FingerMove(1, {900, 900});
  Frames();
  EXPECT_EQ(handler.GetMousePosition(), Vec2(200, 100));
}

TEST_F(TouchTest, APinchScalesAboutThePointBetweenTheFingersInTheAllowedDirection) {
  // `ZoomOutOnly` is the mode that lets the view grow and `ZoomInOnly` the one that lets it
  // shrink; the other direction leaves the scale at 1. The two scales are inverses, 5/3 × 0.6 = 1,
  // so spreading the fingers and bringing them back cancel out.
  const std::tuple<MagnifierMode, float, float, float> cases[] = {{MagnifierMode::Both, 100, 300, 5.f / 3},
                                                                  {MagnifierMode::ZoomOutOnly, 100, 300, 5.f / 3},
                                                                  {MagnifierMode::ZoomInOnly, 100, 300, 1},
                                                                  {MagnifierMode::ZoomInOnly, 300, 100, 0.6f},
                                                                  {MagnifierMode::ZoomOutOnly, 300, 100, 1}};
  const Vec2 focus(700, 1500);
  for (const auto& [mode, from, to, scale] : cases) {
    // The pivot is off centre and the node is displaced, so scaling about the pivot alone would
    // move the point under the fingers.
    Node& view = Build(R"(<Node name="view" size="900 900" pivot="0.2 0.7" pos="30 40"/>)");
    const Vec2 underFingers = view.ScreenToLocalPoint(focus);
    MultiTouchHandler::Instance().OnMultiTouch.Register(
        view, [&](const MultiTouchData& data) { Utility::MultiTouchEvent(data, view, mode); });
    Pinch(focus, from, to);
    EXPECT_THAT(view.LocalScale(), IsNear(Vec3(scale)));
    EXPECT_THAT(view.ScreenToLocalPoint(focus), IsNear(underFingers));
    view.Destroy();
  }
}

TEST_F(TouchTest, ACatcherPassesAClickToWhatLiesBeneathIt) {
  Build(R"(<Button name="item" size="600 600">
             <EventTrigger name="part" size="200 200"><Image/><PassEventToParent/></EventTrigger>
           </Button>)");
  Node& aside = Build(R"(<Image name="aside" pos="400 0"/>)");
  Node& catcher =
      Build(R"(<EventTrigger name="catcher" anchor="stretch"><Image/><Image name="child"/></EventTrigger>)");
  int clicks = 0;
  Node* onlyTo = nullptr;
  Find<Button>("item").onClick.Register(catcher, [&] { ++clicks; });
  // The click has to travel from the catcher to `part`, and from there through `PassEventToParent`
  // to the button that counts it.
  FindPart<EventTrigger>(catcher).On(PointerClick).Register(catcher, [&](const auto& event) {
    Utility::PassEvent(event, PointerClick, &catcher, onlyTo);
  });

  TapAt(Screen::Size() / 2.f);
  EXPECT_EQ(clicks, 1);
  // Now only `aside` may receive the click, and it does not lie under the tap, so the count stays
  // at 1.
  onlyTo = &aside;
  TapAt(Screen::Size() / 2.f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, ArtIsHitOnlyWhereItIsDrawn) {
  for (const char* xml :
       {R"(<Image name="art" size="440 440" sprite="kit/white_circle"><ButtonAlphaRaycastFilter/></Image>)",
        R"(<SkeletonGraphic name="art" size="900 900" data="kit/rabbit"><SkeletonMeshRaycaster/></SkeletonGraphic>)"}) {
    Node& art = Build(xml);
    Frames();
    EXPECT_EQ(EventSystem::Raycast(CenterOf(art)).size(), 1u) << xml;
    // This point is still inside the node's rectangle, near a corner. For the 440 square it is
    // 206.8 off on both axes, about 292 from the middle, while a circle that fills the square
    // reaches only 220.
    EXPECT_TRUE(EventSystem::Raycast(CenterOf(art) + art.Size() * 0.47f).empty()) << xml;
    art.Destroy();
  }
}

}  // namespace
