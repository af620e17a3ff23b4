/*
 * Checks small UI helpers and widgets one at a time against exact numbers. The first two tests
 * work on plain objects and need no engine; the others build a scene from markup and read back
 * positions, sizes, colours or pixels. Where a tween is involved, the game's time must pass before
 * the result is read.
 */
#include "engine/canvas/image.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/slider.h"
#include "foundation/collections.h"
#include "support/game_test.h"
#include "ui/animations.h"
#include "ui/multi_source_property_controller.h"
#include "ui/rect_geometry.h"
#include "ui/tween_controller.h"
#include "ui/widgets/custom_size_fitter.h"
#include "ui/widgets/monospaced_text.h"
#include "ui/widgets/sticker_name_controller.h"

namespace {

using testing::ElementsAre;
using WidgetTest = GameTest;

// Each of the four adds reports false, even the repeated one that is not counted. Clearing an
// empty set is silent, and so is removing one of the two counted "b", which leaves "b" in place.
// Only the last clear reports true.
TEST(MultiSourcePropertyControllerTest, CountsAReasonOnlyWhenAskedTo) {
  std::vector<bool> heard;
  MultiSourcePropertyController reasons([&](bool cleared) { heard.push_back(cleared); });
  reasons.ClearFlags();
  reasons.AddFlag("a");
  reasons.AddFlag("a");
  reasons.AddFlag("b", true);
  reasons.AddFlag("b", true);
  reasons.RemoveFlag("b");
  EXPECT_EQ(reasons.GetCurrentFlags(), "a,b");
  EXPECT_THROW(reasons.RemoveFlag("c", true), std::logic_error);
  reasons.ClearFlags();
  EXPECT_THAT(heard, ElementsAre(false, false, false, false, true));
}

// From p q r s, moving index 0 before index 2 gives q p r s. Moving 's' before 'p' gives q s p r,
// and swapping 'q' with index 3 gives r s p q. The calls that throw must leave the list as it was.
TEST(CollectionsTest, AMovedElementLandsBeforeItsTarget) {
  std::vector list{'p', 'q', 'r', 's'};
  Extensions::Move(list, 0, 2);
  EXPECT_THAT(list, ElementsAre('q', 'p', 'r', 's'));
  Extensions::Move(list, 's', 'p');
  Extensions::Swap(list, 'q', 3);
  EXPECT_THROW(Extensions::Swap(list, 0, 9), std::out_of_range);
  EXPECT_THROW(Extensions::Move(list, 'z', 0), std::invalid_argument);
  EXPECT_THAT(list, ElementsAre('r', 's', 'p', 'q'));
}

TEST_F(WidgetTest, RectanglesAreComparedInTheWorld) {
  // At scale 2 the frame covers -200 to 200 in the world, and the item -280 to -200 across and 140
  // to 220 up. It is therefore out on the left and over the top, while its centre, at a height of
  // 180, is beyond the left side only.
  Node& frame =
      Build(R"(<Node name="frame" size="200 200" scale="2"><Node name="item" pos="-120 90" size="40 40"/></Node>)");
  const Node& item = Find("item");
  EXPECT_TRUE(Extensions::ContainsWorldPos(&frame, {200, -200}));
  // Shrunk to 0.9, the frame ends at 180, so its old corner is outside.
  EXPECT_FALSE(Extensions::ContainsWorldPos(&frame, {200, -200}, 0.9f));
  EXPECT_FALSE(Extensions::ContainsRect(frame, item));
  EXPECT_EQ(Extensions::GetPointDirection(frame, CenterOf(item)), Vec2(-1, 0));
  // The shift is in the frame's own units, in which the item's left edge is at -140 and its top at
  // 110. Getting inside takes 40 and -10, and the left margin of 10 in the world adds 5 more.
  EXPECT_THAT(Extensions::ClampItem(frame, item, Vec4(1), {10, 0, 0, 0}), IsNear(Vec2(45, -10)));
  // A zero for the left side leaves that side unchecked, so only the top is corrected.
  EXPECT_THAT(Extensions::ClampItem(frame, item, {0, 1, 1, 1}, Vec4(0)), IsNear(Vec2(0, -10)));
}

TEST_F(WidgetTest, TheWarningFlashLeavesTheAlphaAlone) {
  auto& image = FindPart<Image>(Build(R"(<Image name="i" alpha="0.5"/>)"));
  Utility::PlayWarningAnim(image);
  Wait(3);
  // Red, green and blue come from the warning colour, but 0.5 is the alpha that the markup gave.
  EXPECT_THAT(image.GetColor(), IsNear(Color(Vec3(Utility::warningColor), 0.5f)));
}

TEST_F(WidgetTest, ANamedTweenReplacesItsNamesakeAndLeavesWhenItCompletes) {
  auto& controller = FindPart<TweenController>(Build(R"(<TweenController name="c"/>)"));
  const Tween first = Tweens::Scale(controller.GetNode(), 2, 1);
  Extensions::RegisterToController(first, "grow", controller);
  // Registering under a name in use must end the earlier tween, or two would pull at the same
  // scale.
  controller.RegisterTween("grow", Tweens::Scale(controller.GetNode(), 3, 1));
  EXPECT_FALSE(first.IsActive());
  Wait(1);
  EXPECT_FALSE(controller.PlayingAnimation("grow"));
  // The finished tween has taken its name with it, so the name is now unknown.
  EXPECT_THROW(controller.Kill("grow"), std::out_of_range);
}

TEST_F(WidgetTest, MonospacedCellsAreReusedAndSpareOnesHidden) {
  auto& clock = FindPart<MonospacedText>(
      Build(R"(<MonospacedText name="t"><Text name="txtPrefab" active="false"/></MonospacedText>)"));
  clock.SetText("1:23:45");
  clock.SetText("12:34");
  std::vector<float> widths;
  for (const Text* cell : clock.GetNode().GetComponentsInChildren<Text>()) widths.push_back(cell->GetNode().Size().x);
  // Digits are 125 wide and the colon 80. The two cells left over from the longer text are
  // inactive and so not listed.
  EXPECT_THAT(widths, ElementsAre(125, 125, 80, 125, 125));
  // Seven cells made for "1:23:45" and the prefab itself: the shorter text neither adds nor
  // destroys any.
  EXPECT_EQ(clock.GetNode().ChildCount(), 8);
}

TEST_F(WidgetTest, ASheetIsAsTallAsItsStickersAndItsMargin) {
  Node& sheet = Build(
      R"(<CustomSizeFitter name="s" Top="30"><Node name="a" pos="0 60"/><Node name="b" pos="0 300" pivot="0 1"/></CustomSizeFitter>)");
  FindPart<CustomSizeFitter>(sheet).Rebuild(sheet.Children());
  // Of the 320, 30 is the margin from `Top`, which is all that remains for an empty list.
  EXPECT_EQ(sheet.Size().y, 320);
  FindPart<CustomSizeFitter>(sheet).Rebuild({});
  EXPECT_EQ(sheet.Size().y, 30);
}

TEST_F(WidgetTest, AHeldButtonShrinksAndComesBack) {
  const Node& button = Build(R"(<Use piece="kit/RoundButton" name="b"/>)");
  Press(CenterOf(button));
  // Long enough for the shrinking to finish, so the scale is read at rest.
  Wait(1);
  EXPECT_THAT(button.LocalScale(), IsNear(Vec3(0.85f)));
  Release();
  Wait(1);
  EXPECT_EQ(button.LocalScale(), Vec3(1));
}

TEST_F(WidgetTest, AMovementSliderScrollsItsPage) {
  Build(R"(<Node name="window" size="500 500">
             <Node name="page" size="500 967"/>
             <Use piece="kit/Slider" name="slider"><MovementSlider movableGameObjRectTransform="page" limitRangeRectTransform="window"/></Use>
           </Node>)");
  Frames();
  // A single tap, as near the slider's middle as can be reached, has to move the page without any
  // dragging.
  Tap("slider");
  EXPECT_NEAR(Find("page").AnchoredPosition().y, 250, 1);
}

TEST_F(WidgetTest, AShadowIsDrawnBeneathMovedAndTinted) {
  Build(
      R"(<Image name="card" size="400 400" color="#f0f"><CustomShadow effectColor="#00f" effectDistance="100 -100"/></Image>)");
  // The label is there for the picture only, and no expectation below reads it.
  FindPart<StickerNameController>(Build(R"(<Use piece="kit/NameLabel" name="label"/>)")).Appear("打盹的橘猫");
  Wait(0.3);
  const Pixels picture = Screenshot("shadow-and-name-label");
  // The picture is indexed in pixels, so a world point is first taken to the screen and then
  // scaled.
  const auto at = [&](Vec2 world) { return picture.At(Screen::FromWorld({world, 0}) * Screen::PixelScale()); };
  // The card spans -200 to 200 both ways, and its shadow -100 to 300 across and -300 to 100 up.
  // Both cover the origin, where the card's colour must win; (250, -250) is in the shadow alone.
  EXPECT_EQ(at({0, 0}), Color32(255, 0, 255, 255));
  EXPECT_EQ(at({250, -250}), Color32(0, 0, 255, 255));
}

}  // namespace
