/*
 * Drives a ScrollView with drags, the wheel and its scrollbar, and checks where the content comes
 * to rest. Scrolled reads the content's vertical offset: 0 at the start and 2000 - 500 = 1500 at
 * the end. Glides and springs need time, so the tests wait before they read a resting place. Each
 * test calls Build first, as the helpers look nodes up by name.
 */
#include "engine/widgets/scroll_view.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "support/player.h"

namespace {

/// A viewport 600 by 500 over content of 2000 each way, with a button at its start.
class ScrollViewTest : public testing::Test, public Player {
 protected:
  ScrollView& Build(std::string_view attributes = "") {
    Node& node = Layouts::Parse(fmt::format(R"(
      <ScrollView name="View" size="600 500" scrollbar="Bar" {}>
        <Node name="Viewport" anchor="stretch">
          <Node name="Content" anchor="top-left" pivot="0 1" size="2000">
            <Button name="First" anchor="top-left" pos="300 -250" size="200"><Image/></Button>
          </Node>
        </Node>
        <Scrollbar name="Bar" anchor="stretch-right" pos="30 0" size="60 0">
          <Image name="Handle" anchor="stretch"/>
        </Scrollbar>
      </ScrollView>)",
                                            attributes),
                                "scroll view", Scene::Root());
    Frames();
    return FindPart<ScrollView>(node);
  }

  void DragBy(Vec2 distance) { Drag(middle, middle + distance); }
  static float Scrolled() { return Find("Content").AnchoredPosition().y; }

  // The view sits in the centre of the root and the button in the centre of the viewport, so a
  // drag from here starts on the button.
  const Vec2 middle = CenterOf(Scene::Root());
};

TEST_F(ScrollViewTest, ADragScrollsWithoutClickingGlidesOnAndComesToRest) {
  ScrollView& view = Build();
  std::string heard;
  view.onBeginDrag.Register(view, [&] { heard += "begin "; });
  view.onEndDrag.Register(view, [&] { heard += "end "; });
  Find<Button>("First").onClick.Register(view, [&] { heard += "click "; });
  float position = -1;
  view.onValueChanged.Register(view, [&](float value) { position = value; });

  Tap("First");
  // Starts on the button, yet must add no second click. The 50 units sideways are ignored, since
  // the view scrolls only vertically unless told otherwise.
  DragBy({50, 200});
  const float released = Scrolled();
  Wait(4);
  const float rested = Scrolled();
  Wait(1);
  EXPECT_EQ(heard, "click begin end ");
  EXPECT_NEAR(released, 200, 30);
  EXPECT_GT(rested, released + 150);
  EXPECT_EQ(Scrolled(), rested);
  EXPECT_EQ(view.Content().AnchoredPosition().x, 0);
  // The value runs from 1 at the start to 0 at the end of the 1500 units of travel.
  EXPECT_NEAR(position, 1 - rested / 1500, 1e-3);
  // The button covers 150 to 350 units below the top of the content, so it is out of sight once
  // the glide has passed 350.
  EXPECT_FALSE(TryReach(Find("First")));
}

TEST_F(ScrollViewTest, ElasticEndsGiveAndSpringBack) {
  Build();
  Press(middle);
  MoveTo(middle - Vec2(0, 400));
  // Past the end the content follows the finger only in part: it moves by less than 250 of the 400
  // units, and returns when released.
  EXPECT_LT(Scrolled(), -50);
  EXPECT_GT(Scrolled(), -250);
  Release();
  Wait(1);
  EXPECT_NEAR(Scrolled(), 0, 0.02);

  Drag(middle, middle + Vec2(0, 1000), 0.1);
  Wait(2);
  EXPECT_NEAR(Scrolled(), 1500, 0.02);
}

TEST_F(ScrollViewTest, HardEndsHoldAlongEitherAxis) {
  ScrollView& view = Build(R"(horizontal="true" elastic="false")");
  // Moving right would pull the content past its start, and the vertical 100 does not count along
  // this axis, so nothing moves.
  DragBy({300, 100});
  EXPECT_EQ(view.Content().AnchoredPosition(), Vec2(0));
  Drag(middle, middle - Vec2(500, 0), 0.1);
  // Checked on each frame, because a glide that overshot and came back would also end at 600 -
  // 2000 = -1400.
  for (int frame = 0; frame < 60; ++frame, Frames()) ASSERT_LE(view.NormalizedPosition(), 1.0001f);
  EXPECT_NEAR(view.Content().AnchoredPosition().x, -1400, 0.02);
}

TEST_F(ScrollViewTest, TheWheelAndTheBarScrollAndTheBarHidesWhenAllIsInSight) {
  ScrollView& view = Build();
  Wheel(middle, -2);
  // One wheel step is 120 units. The five steps back would give 240 - 600 = -360, but the content
  // ends at its start.
  EXPECT_NEAR(Scrolled(), 240, 0.02);
  Wheel(middle, 5);
  EXPECT_NEAR(Scrolled(), 0, 0.02);

  // The handle shows the visible share of the content: 500 * 500 / 2000 = 125. Its centre then
  // goes to the middle of the bar, half of its travel, which scrolls half of 1500.
  EXPECT_NEAR(Find("Handle").Size().y, 125, 0.02);
  Drag(CenterOf(Find("Handle")), CenterOf(Find("Bar")));
  EXPECT_NEAR(Scrolled(), 750, 0.1);

  view.Content().SetSize({600, 300});
  Wait(1.5);
  EXPECT_NEAR(Scrolled(), 0, 0.02);
  EXPECT_FALSE(TryFind("Bar"));
}

TEST_F(ScrollViewTest, AMoveFromOutsideEndsAGlideAndADisabledViewStaysPut) {
  ScrollView& view = Build();
  DragBy({0, 300});
  // Set while the content is still gliding; the glide must give way instead of carrying on from
  // the new place.
  view.Content().SetAnchoredY(100);
  Wait(1);
  EXPECT_NEAR(Scrolled(), 100, 0.02);

  view.SetEnabled(false);
  DragBy({0, 300});
  Drag(CenterOf(Find("Handle")), CenterOf(Find("Bar")));
  EXPECT_NEAR(Scrolled(), 100, 0.02);
}

TEST_F(ScrollViewTest, ASecondFingerDoesNotTakeTheContentOver) {
  Build();
  Input::SetMultiTouchEnabled(true);
  Press(middle);
  MoveTo(middle + Vec2(0, 200));
  // Read after the drag has begun, so the distance lost before a drag starts does not disturb the
  // comparison with held + 100.
  const float held = Scrolled();
  // The second finger, number 1, goes down at the middle, moves 150 down and lifts there, while
  // the first one stays pressed.
  for (const auto feed : {Input::Feed::FingerDown, Input::Feed::FingerMove, Input::Feed::FingerUp}) {
    feed(1, feed == Input::Feed::FingerDown ? middle : middle - Vec2(0, 150));
    Frames();
  }
  MoveTo(middle + Vec2(0, 300));
  EXPECT_NEAR(Scrolled(), held + 100, 0.1);
}

}  // namespace
