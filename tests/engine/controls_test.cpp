/*
 * Builds one form with a sample of each control and works it with simulated taps, drags, keys and
 * entered text. Listeners on the controls record what is raised, and the tests compare those
 * records with the state and the nodes that result. The form hangs on the scene root and is parsed
 * again for each test, so no value carries over. Several steps depend on what an earlier one left
 * behind, such as the handle position or the button on show.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/input/input.h"
#include "engine/platform/text_input.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "support/player.h"

using testing::ElementsAre;

namespace {

class ControlsTest : public testing::Test, public Player {
 protected:
  // The form is a member with an initialiser, so it already exists when these frames run and can
  // be laid out before the first tap.
  ControlsTest() { Frames(); }

  void Type(std::initializer_list<const char*> keys) {
    for (const char* key : keys) Input::Feed::Key(key);
    Frames();
  }

  Node& form = Layouts::Parse(R"(
    <Image name="Form" anchor="stretch" color="#FFF7EC">
      <CanvasGroup/>
      <Button name="Ok" pos="-250 900" size="300 128"><Image sprite="kit/pill_rose" border="64"/></Button>
      <Use piece="kit/Switch" name="Sound" pos="250 900"/>
      <ToggleGroup name="Modes" pos="0 740">
        <Use piece="kit/Switch" name="A" pos="-120 0" on="true"/>
        <Use piece="kit/Switch" name="B" pos="120 0"/>
      </ToggleGroup>
      <Use piece="kit/Slider" name="Volume" handleName="Star" pos="0 580" size="488 96" value="0.5"/>
      <Use piece="kit/InputField" name="Name" pos="0 420" limit="30" placeholder="你的名字"/>
      <Use piece="kit/InputField" name="Letter" pos="0 220" size="640 220" multiline="true"/>
      <Use piece="kit/Dropdown" name="Span" pos="0 -40" options="5|10|15|20|25|30|35|40|45|50" value="1"/>
      <Use piece="kit/Dropdown" name="Low" anchor="bottom" pos="0 80" options="海浪|雨声"/>
    </Image>)",
                              "form", Scene::Root());
};

TEST_F(ControlsTest, AButtonClicksOnlyWhileItAndItsGroupAreInteractable) {
  auto& button = Find<Button>("Ok");
  int clicks = 0, behind = 0;
  button.onClick.Register(form, [&] { ++clicks; });
  // A second button on the form itself, behind the first, would catch any tap that a disabled
  // button lets through.
  form.AddComponent<Button>().onClick.Register(form, [&] { ++behind; });

  Tap("Ok");
  // The press starts on the button and ends away from it, which must count as a click for neither
  // of the two.
  Drag(CenterOf(button.GetNode()), CenterOf(form));
  button.interactable = false;
  Tap("Ok");
  button.interactable = true;
  // The button's own flag is on again here, so only the group can be what holds back the last tap.
  Find<CanvasGroup>("Form").interactable = false;
  Tap("Ok");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behind, 0);
}

TEST_F(ControlsTest, AQuickSecondTapIsNotTakenByTheButtonThatTookTheFirstOnesPlace) {
  Node& swap = Layouts::Parse(R"(
    <Image name="Swap" pos="0 -500" size="600 300" color="#FFF7EC">
      <Button name="Start" size="400 128"><Image sprite="kit/pill_rose" border="64"/></Button>
      <Button name="Stop" size="400 128" active="false"><Image sprite="kit/pill_paper" border="64"/></Button>
    </Image>)",
                              "swap", form);
  std::vector<std::string> clicks;
  for (const int i : {0, 1}) {
    swap.Child(i).GetComponent<Button>()->onClick.Register(swap, [&swap, &clicks, i] {
      clicks.push_back(swap.Child(i).Name());
      // The clicked button gives its place to the other, so a second tap at the same spot meets a
      // button that was not there for the first.
      swap.Child(i).SetActive(false);
      swap.Child(1 - i).SetActive(true);
    });
  }
  Find<Button>("Ok").onClick.Register(swap, [&] { clicks.push_back("Ok"); });
  // The seconds that the finger stays up between the two taps; a tap takes three frames of its own.
  for (const double between : {0.0, Control::kDoubleTapSeconds - 0.1}) {
    // Lets the time since the last tap run out, so that the first tap of this round is not taken
    // for the second half of a pair.
    Wait(Control::kDoubleTapSeconds);
    clicks.clear();
    // The first round ends with Stop on show and the second with Start again, which is why the tap
    // after the loop can name Start.
    DoubleTap(TryFind("Start") ? "Start" : "Stop", between);
    EXPECT_EQ(clicks.size(), 1) << between;
  }
  Wait(Control::kDoubleTapSeconds);
  clicks.clear();
  // With the full time between them both taps count, Start and then Stop. On Ok even quick taps
  // both count, because the button is the same.
  DoubleTap("Start", Control::kDoubleTapSeconds);
  DoubleTap("Ok");
  EXPECT_THAT(clicks, ElementsAre("Start", "Stop", "Ok", "Ok")) << "a deliberate tap, and one on the same button";
}

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
  std::vector<std::string> heard;
  for (const std::string name : {"Sound", "A", "B"}) {
    Find<Toggle>(name).onValueChanged.Register(form, [&, name](bool on) { heard.push_back(name + (on ? "+" : "-")); });
  }
  // A tap on the toggle that is already on does nothing in a group, so A and the second B stay
  // silent. The first tap on B raises A- before B+.
  for (const char* name : {"Sound", "Sound", "A", "B", "B"}) Tap(name);
  // This moves the group from B back to A without raising anything, although the pictures of both
  // change.
  Find<Toggle>("A").SetIsOnWithoutNotify(true);

  EXPECT_THAT(heard, ElementsAre("Sound+", "Sound-", "A-", "B+"));
  EXPECT_TRUE(TryFind("A/On") && TryFind("B/Off"));
  EXPECT_FALSE(TryFind("A/Off") || TryFind("B/On"));
}

TEST_F(ControlsTest, ASliderJumpsToAPressAndFollowsItsHandleWithoutAJump) {
  auto& slider = Find<Slider>("Volume");
  float heard = -1;
  int drags = 0;
  slider.onValueChanged.Register(form, [&](float value) { heard = value; });
  slider.onEndDrag.Register(form, [&] { ++drags; });

  const Vec2 middle = CenterOf(slider.GetNode());
  // The value is 0.5 at the middle, so 100 to the right giving 0.75 means that the full range is
  // 400 long.
  TapAt(middle + Vec2(100, 0));
  EXPECT_NEAR(heard, 0.75f, 1e-3);
  EXPECT_NEAR(CenterOf(Find("Star")).x, middle.x + 100, 0.1);
  // The press is 30 to the right of the handle's centre and that gap is kept: releasing at -70
  // puts the handle at -100, which is 0.25. A jump to the finger would give 0.325. The vertical
  // movement is ignored.
  Drag(middle + Vec2(130, 0), middle + Vec2(-70, 300));
  EXPECT_NEAR(heard, 0.25f, 1e-3);
  Drag(CenterOf(Find("Star")), {0, middle.y});
  EXPECT_EQ(heard, 0);
  // The tap at the start moved the value but was no drag, so only the two drags count.
  EXPECT_EQ(drags, 2);
}

TEST_F(ControlsTest, ADropdownScrollsToAnOptionAndLeavesNothingBehind) {
  auto& dropdown = Find<Dropdown>("Span");
  std::vector<int> heard;
  dropdown.onValueChanged.Register(form, [&](int index) { heard.push_back(index); });
  // Taken before the list first opens, to show later that closing it leaves no nodes in the scene.
  const int nodes = Scene::NodeCount();

  Tap("Span");
  Screenshot("controls");
  EXPECT_FALSE(TryReach(Find("Ok")) || TryReach(Find("Option9")));
  // A drag that begins on an option scrolls the list and does not choose that option. Options
  // count from 0, so Option9 is the tenth, 50.
  Drag(CenterOf(Find("Option4")), CenterOf(Find("Option4")) + Vec2(0, 700));
  Tap("Option9");
  EXPECT_EQ(Find<Text>("Span/Label").GetText(), "50");

  // Choosing the current option again raises nothing, which leaves a single 9 in the record.
  Tap("Span");
  Tap("Option9");
  Tap("Span");
  // The tap outside closes the open list and goes no further, so the switch under it stays off.
  TapAt(CenterOf(Find("Sound")));
  EXPECT_THAT(heard, ElementsAre(9));
  EXPECT_FALSE(Find<Toggle>("Sound").IsOn());
  EXPECT_EQ(Scene::NodeCount(), nodes);

  Tap("Low");
  // This dropdown sits at the bottom edge, and its list opens upwards.
  EXPECT_GT(CenterOf(Find("Option1")).y, CenterOf(Find("Low")).y);
  // The list is still open here and has to disappear together with the form.
  form.Destroy();
  EXPECT_FALSE(TryFind("Option1"));
}

TEST_F(ControlsTest, AnInputFieldEditsByCharacterAndComposesApartFromItsText) {
  auto& field = Find<InputField>("Name");
  // No field has the focus yet, so this text is dropped and the placeholder is still there after
  // the tap.
  Input::TextEntered().Raise("早");
  Tap("Name");
  EXPECT_TRUE(TextInput::Area() && TryFind("Name/Placeholder"));

  Input::TextEntered().Raise("云园");
  Type({"Left"});
  // The composed text is shown at the caret, between the two characters, but is not part of the
  // value. While it is there Backspace leaves the value alone.
  Input::TextComposed().Raise("hua");
  Type({"Backspace"});
  EXPECT_EQ(Find<Text>("Name/Text").GetText(), "云hua园");
  EXPECT_EQ(field.GetText(), "云园");
  // The line break is dropped in a field of one line. The first Backspace removes the whole emoji,
  // the one after Home has nothing before it, and Delete takes 云, which leaves 花园.
  Input::TextEntered().Raise("花\n😀");
  Type({"Backspace", "Home", "Backspace", "Delete"});
  EXPECT_EQ(field.GetText(), "花园");
  EXPECT_FALSE(TryFind("Name/Placeholder"));

  for (int i = 0; i < 20; ++i) Input::TextEntered().Raise("兔子");
  // The field held 2 characters and is offered 40 more, of which 28 fit the limit of 30. Each
  // takes 3 bytes in UTF-8, and sizeof counts a closing zero as well: 30 * 4 - 30 = 90.
  EXPECT_EQ(field.GetText().size(), 30 * sizeof "兔" - 30);
  EXPECT_TRUE(Find("Name/TextArea").WorldBounds().Contains(Find("Name/Caret").Position()));
  Type({"Return"});
  EXPECT_FALSE(field.IsFocused() || TextInput::Area());
}

TEST_F(ControlsTest, AMultilineFieldTakesTheKeyboardOverAndKeepsItsCaretInSight) {
  Tap("Name");
  Tap("Letter");
  for (const char* line : {"一", "二", "三", "四", "五", "六"}) {
    Input::TextEntered().Raise(line);
    Type({"Return"});
  }
  // After the sixth Return the caret is on an empty seventh line. Up brings it in front of 六 and
  // Delete removes only that, so both line breaks around it remain.
  Type({"Up", "Delete"});
  EXPECT_EQ(Find<InputField>("Letter").GetText(), "一\n二\n三\n四\n五\n\n");
  EXPECT_EQ(Find<InputField>("Name").GetText(), "");
  EXPECT_TRUE(Find("Letter/TextArea").WorldBounds().Contains(Find("Letter/Caret").Position()));
  Screenshot("input-field");

  // The field still has the focus, so removing the form has to end the text input too.
  EXPECT_TRUE(TextInput::Area());
  form.Destroy();
  EXPECT_FALSE(TextInput::Area());
}

}  // namespace
