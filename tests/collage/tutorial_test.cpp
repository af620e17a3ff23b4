/*
 * Plays the collage's lessons by drops, taps and the wheel, as a player would. Each test clears
 * the saved flag of its lesson before it opens a level, then checks what the lesson blocks and
 * what ends it. Whether Button_GoBack can be reached often serves as the sign that a lesson holds
 * the input.
 */
#include "collage/collage_test.h"
#include "engine/canvas/text.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "guides/guide_manager.h"
#include "ui/dialogs/common_tip_panel.h"

using namespace GuideManager;
using namespace testing;

namespace {

using CollageTutorialTest = CollageTest;

TEST_F(CollageTutorialTest, TheFirstPlayAllowsOnlyTheGuideStickerAndThenExplainsLayers) {
  Save().completeGuide = Save().layerIntro1Displayed = Save().layerIntro2Displayed = false;
  OpenIn(Difficulty::Normal);
  Wait(1.1);
  Screenshot("collage-first-play");
  EXPECT_EQ(TryFind("Button_GoBack"), nullptr);
  // The window is refused while the guide waits for the plant. The same drop succeeds below once
  // both layer panels are closed, so the refusal came from the guide and not from the sticker.
  Drop(kWindow);
  EXPECT_FALSE(IsPasted(kWindow));

  Drop(kPlant);
  EXPECT_EQ(TryFind("GuideFingerPanel"), nullptr);
  Tap("LayerIntro1Panel/btnOk");
  Tap("LayerIntro2Panel/btnOk");
  Drop(kWindow);
  EXPECT_TRUE(IsPasted(kWindow) && Save().completeGuide && TryReach(Find("Button_GoBack")));
}

TEST_F(CollageTutorialTest, CoveringAnEmptySlotTeachesTakingBack) {
  Save().completeDayDreamModeLossPrevStickerGuide = false;
  OpenIn(Difficulty::Normal);
  Drop(kCurtains);
  Wait(1.6);
  Screenshot("collage-covered-lesson");
  EXPECT_FALSE(TryReach(Find("Button_GoBack")));
  TapAt(CenterOf(Find("fingerAnim")) + Vec2(0, -20));  // no finger is exact
  // The lesson goes in steps: a tap by the finger, a tap anywhere, then the button that takes the
  // curtains back.
  TapAt(Vec2(10));
  TapAt(CenterOf(Find("btnRevertSticker")));
  EXPECT_FALSE(IsPasted(kCurtains) || InGuide(DayDreamModeLossPrevStickerGuide));
  Wait(1.5);
  // The curtains cover the empty slot once more. If the lesson came again, it would block the
  // plant.
  DropAll({kCurtains, kPlant});
  EXPECT_TRUE(IsPasted(kPlant)) << "it is taught only once";
}

TEST_F(CollageTutorialTest, ALessonGivesWayToADialogAndEndsWhenItsTargetIsOffTheScreen) {
  Save().completeDayDreamModeLossPrevStickerGuide = false;
  OpenIn(Difficulty::Normal);
  Drop(kCurtains);
  Panels::Open<QuilloryUI::CommonTipPanel>(UILayer::PopUp, {.confirmCallback = [] {}});
  Frames();
  // The dialog opened over the lesson must receive this tap. The lesson resumes afterwards, as the
  // unreachable back button shows.
  Tap("CommonTipPanel/btnConfirm");
  TapAt(Vec2(10));
  EXPECT_FALSE(TryReach(Find("Button_GoBack")));

  // A full screen width to the side puts the target out of view, so the next tap has to end the
  // lesson instead of leaving the player stuck.
  Slot(kCurtains).GetNode().SetPosition(Vec2(Screen::Size().x, 0));
  TapAt(Vec2(10));
  EXPECT_TRUE(TryReach(Find("Button_GoBack")) && !InGuide(DayDreamModeLossPrevStickerGuide));
}

TEST_F(CollageTutorialTest, TheFirstRefusalTeachesTheRedButton) {
  Save().completeRevertWarningStickerGuide = false;
  OpenIn(Difficulty::Normal);
  DropAll({kCurtains, kWindow});
  Node& button = WaitFor("btnRevertAllWarningSticker");
  Screenshot("collage-refused-lesson");
  EXPECT_FALSE(TryReach(Find("Button_GoBack")));
  Tap(button);
  EXPECT_TRUE(TryReach(Find("Button_GoBack")));
}

TEST_F(CollageTutorialTest, TheChallengeTeachesItsBlueprintAndItsCheck) {
  Save().completeHardDifficultyBluePrintGuide = Save().completeRevertAllWarningStickerGuide = false;
  OpenIn(Difficulty::Hard);
  ASSERT_TRUE(InGuide(BluePrintGuide));
  Wait(0.3);
  // The window changes shape while the lesson is showing, so the hole in the mask and the finger
  // must both follow the button.
  Screen::SetWindowSize(kWindowSizes[2]);
  Frames();
  const Node& button = Find("btnHint");
  const Material& hole = *Find<Image>("GuideMaskPanel/Mask").GetMaterial();
  // The mask's centre is in the root's local space, so the button's world position is converted
  // first. The finger is compared in world space.
  EXPECT_THAT(Vec2(hole.GetVector("_Center")), IsNear(Vec2(Scene::Root().InverseTransformPoint(button.Position()))));
  EXPECT_THAT(Find("fingerAnim").Position(), IsNear(button.Position()));
  Screenshot("collage-blueprint-lesson-3x4");
  Tap("btnHint");
  FillFirstSectionWrongly();
  ASSERT_TRUE(InGuide(RevertAllWarningStickerGuide));
  Tap(WaitFor("btnRevertAllWarningSticker"));
  EXPECT_FALSE(IsPasted(kCurtains) || TryFind("GuideMaskPanel"));
}

// Played with a mouse throughout, on a machine whose touch screen has or has not been touched first.
class PinchLesson : public CollageTutorialTest, public WithParamInterface<bool> {};

TEST_P(PinchLesson, ForATinyStickerIsEndedByTheWheelAndSaysSoWhileNoTouchIsSeen) {
  const bool touchedFirst = GetParam();
  // This tap must come before usesMouse is set, so that it counts as a touch.
  if (touchedFirst) TapAt(Vec2(10));
  usesMouse = true;
  Save().multiTouchGuide = false;
  OpenIn(Difficulty::Easy);
  FinishSection();
  // Guards the premise: if the tables gave the cup another size, the test would stop here and not
  // at a missing lesson.
  ASSERT_EQ(Cell(kLeftCup).stickerConf->StickerSize, cfg::mode1::StickerSize::XS);
  Drop(kLeftCup);
  ASSERT_TRUE(InGuide(MultitouchGuide) && !IsPasted(kLeftCup));

  const std::string lesson = "黄色边缘的贴纸尺寸较小，可以使用双指放大或缩小场景~";
  EXPECT_EQ(Find<Text>("GuideMaskPanel/txtContent").GetText(),
            touchedFirst ? lesson : lesson + "\n用鼠标滚轮也可以缩放场景~");
  if (touchedFirst) {
    Screenshot("collage-pinch-lesson");
  } else {
    Wait(0.5);
    ScreenshotEveryShape("collage-pinch-lesson-mouse");
  }
  TapAt(Screen::Size() / 2.f);
  EXPECT_TRUE(InGuide(MultitouchGuide)) << "only a pinch ends it";
  // A mouse cannot pinch, so one step of the wheel has to end the lesson in its place.
  Wheel(Screen::Size() / 2.f, 1);
  EXPECT_FALSE(InGuide(MultitouchGuide) || TryFind("GuideMaskPanel"));
  Drop(kLeftCup);
  EXPECT_TRUE(IsPasted(kLeftCup));
}
INSTANTIATE_TEST_SUITE_P(Mouse, PinchLesson, Bool(),
                         [](const auto& info) { return info.param ? "AfterATouch" : "Alone"; });

TEST_F(CollageTutorialTest, ALessonEndsWithItsLevel) {
  Save().completeDayDreamModeLossPrevStickerGuide = false;
  OpenIn(Difficulty::Normal);
  Drop(kCurtains);
  Level().CloseSelf();
  // The level was closed in the middle of its lesson. A lesson that outlived it would refuse the
  // plant here.
  Open(kLevel);
  Drop(kPlant);
  EXPECT_TRUE(IsPasted(kPlant));
}

}  // namespace
