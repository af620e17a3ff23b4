/*
 * Feeds fingers, mouse buttons and wheel steps to a pad that holds a label and a button, and
 * checks what the pad and the button hear. Their handlers append words to one shared string, which
 * Take returns and empties, so an expectation covers what came since the last Take. The label has
 * no handler of its own, so its gestures rise to the pad, while the button keeps its own taps.
 */
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/input/event_trigger.h"
#include "engine/widgets/button.h"
#include "support/engine_test.h"

namespace {

class PointerTest : public EngineTest {
 protected:
  PointerTest() {
    Build(R"(<EventTrigger name="pad" size="800 800">
               <Image/>
               <Image name="label" pos="-300 300"/>
               <Button name="button" pos="200 0" size="300 300"><Image/></Button>
             </EventTrigger>)");
    constexpr const char* kNames[] = {"down ", "up ", "click ", "begin ", "drag ", "end "};
    // The index is cast to PointerEventKind, so the names must stand in the order of that enum,
    // from 0.
    for (int kind = 0; const char* name : kNames) {
      Find<EventTrigger>("pad").On(PointerEventKind(kind++)).Register(Find("pad"), [this, name](const auto&) {
        // A drag may report on several frames in a row; dropping a repeat of the last word makes
        // it read as a single "drag ".
        if (!events.ends_with(name)) events += name;
      });
    }
    Find<Button>("button").onClick.Register(Find("pad"), [this] { events += "button "; });
  }

  std::string Take() { return std::exchange(events, {}); }

  std::string events;
};

TEST_F(PointerTest, GesturesGiveTheirEventsInOrder) {
  const Vec2 label = CenterOf(Find("label"));
  const Vec2 button = CenterOf(Find("button"));
  Drag(label, label + Vec2(10, 0));
  EXPECT_EQ(Take(), "down up click ") << "a wobble is a tap, and rises to the ancestor";
  Drag(label, label + Vec2(100, 0));
  EXPECT_EQ(Take(), "down begin drag up click end ");
  Drag(label, Vec2(5));
  EXPECT_EQ(Take(), "down begin drag up end ") << "released elsewhere";
  Tap("button");
  EXPECT_EQ(Take(), "button ");
  // The pad hears no down, up or click here because the button takes the press, and the button
  // does not click because the press became a drag.
  Drag(button, button + Vec2(60, 0));
  EXPECT_EQ(Take(), "begin drag end ") << "another node took the drag";

  // A cancelled finger ends with an up but no click, although it was still over the label.
  Press(label);
  Input::Feed::CancelFingers();
  Frames();
  EXPECT_EQ(Take(), "down up ");
}

TEST_F(PointerTest, ATapWithinOneFrameIsNotLost) {
  Input::Feed::FingerDown(0, CenterOf(Find("button")));
  Input::Feed::FingerUp(0, CenterOf(Find("button")));
  Frames(2);
  EXPECT_EQ(Take(), "button ");
}

TEST_F(PointerTest, TheWheelPinchesAboutTheMouseAndPressesNothing) {
  std::vector<Touch> seen;
  // Touches are gathered on each frame, so the size of 2 below also shows that the wheel's two
  // fingers do not linger.
  Time::EveryFrame().Register(Find("pad"),
                              [&] { seen.insert(seen.end(), Input::Touches().begin(), Input::Touches().end()); });
  const Vec2 mouse = CenterOf(Find("button"));
  Wheel(mouse, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_THAT((seen[0].position + seen[1].position) / 2.f, IsNear(mouse));
  EXPECT_GT(seen[1].deltaPosition.x, 0);
  EXPECT_EQ(Take(), "");
}

TEST_F(PointerTest, TheMouseButtonIsAFingerButNeverATouchScreen) {
  const Vec2 label = CenterOf(Find("label"));
  usesMouse = true;
  Drag(label, label + Vec2(100, 0));
  EXPECT_EQ(Take(), "down begin drag up click end ");
  Input::Feed::MouseButton(true);
  Input::Feed::MouseButton(true);
  Frames();
  Input::Feed::MouseButton(false);
  Input::Feed::MouseButton(false);
  Frames(3);
  EXPECT_EQ(Take(), "down up click ") << "a button held down is pressed once";
  Wheel(label, 1);
  EXPECT_FALSE(Input::HasSeenTouch());

  usesMouse = false;
  Tap("button");
  EXPECT_TRUE(Input::HasSeenTouch());
}

TEST_F(PointerTest, ThePlayerCannotTapWhatIsCovered) {
  // Even fully transparent, the cover blocks the tap; only scaling it to nothing uncovers the
  // button.
  Node& cover = Build(R"(<Image name="cover" anchor="stretch" alpha="0"/>)");
  EXPECT_THAT([&] { Tap("button"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("cover is on top")));
  cover.SetLocalScale(0);
  Tap("button");
  EXPECT_EQ(Take(), "button ");
}

}  // namespace
