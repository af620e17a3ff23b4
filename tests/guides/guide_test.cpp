/*
 * Drives the guides over a small level of its own and judges them mostly by which taps get
 * through. GuideManager keeps the step a running guide is at, while the panels show the mask, its
 * holes, the bubble and the finger and decide which touches reach the level beneath. Tests start a
 * guide or show a panel, let time pass for the animations, then tap or drag and look at what the
 * level felt.
 */
#include "engine/graphics/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_manager.h"
#include "guides/guide_mask_panel.h"
#include "guides/layer_intro_panels.h"
#include "guides/mode2_guide_behaviour_mask_panel.h"
#include "support/game_test.h"

using namespace QuilloryUI;
using namespace GuideManager;

namespace {

using testing::ElementsAre;
using testing::Pair;

// Builds the level that lies under the masks. Two buttons stand at fixed places, the third hangs
// on the top right corner, and the floor takes drags; each of the three buttons adds its name to a
// string when pressed.
class GuideTest : public GameTest {
 protected:
  GuideTest() {
    Layouts::Parse(R"(<Image name="level" anchor="stretch" color="#BFE3F5">
                        <Use piece="kit/RoundButton" name="hint" pos="-300 500" icon="kit/icon_hint"/>
                        <Use piece="kit/PillButton" name="next" pos="200 -600" label="下一步"/>
                        <Use piece="kit/RoundButton" name="corner" anchor="top-right" pos="-244 -120"
                             icon="kit/icon_blueprint"/>
                        <EventTrigger name="floor" pos="0 -950" size="900 300"><Image color="#EBC59D"/></EventTrigger>
                      </Image>)",
                   "level", Panels::Layer(UILayer::Common));
    for (const char* name : {"hint", "next", "corner"}) {
      Find<Button>(name).onClick.Register(Find("level"), [this, name] { pressed += name; });
    }
  }

  /// Taps where both buttons are, and tells which of them felt it.
  std::string TapBoth() {
    TapAt(CenterOf(Find("hint")));
    TapAt(CenterOf(Find("next")));
    // Emptied with each call, so an answer holds only new presses; hint is tapped first, hence
    // hintnext when nothing blocks.
    return std::exchange(pressed, {});
  }

  std::string pressed;
};

TEST_F(GuideTest, FollowersHearEveryStepOfEveryRun) {
  std::vector<std::pair<int, int>> heard;
  const auto listen = [&](int from, int to) { heard.emplace_back(from, to); };
  RegisterWithInitValue(Find("level"), CleanModeGuide, listen);
  RunNextStep(CleanModeGuide);
  StartGuide(CleanModeGuide);
  EXPECT_THROW(StartGuide(CleanModeGuide), std::logic_error);
  RunNextStepIfInStep(CleanModeGuide, 0);
  // The guide is at step 1 by now, so this second call does nothing; a repeated trigger cannot
  // skip a step.
  RunNextStepIfInStep(CleanModeGuide, 0);
  // A follower that joins a running guide is called at once with the current step twice, here 1
  // and 1; one that joins before the start is not.
  RegisterWithInitValue(Find("level"), CleanModeGuide, listen).Unregister();
  CompleteGuide(CleanModeGuide);
  StartGuide(CleanModeGuide);
  // The first follower still hears the second run. Starting and completing are not told, only the
  // step from 0 to -1.
  RunPrevStep(CleanModeGuide);
  EXPECT_THAT(heard, ElementsAre(Pair(0, 1), Pair(1, 1), Pair(0, -1)));
}

TEST_F(GuideTest, AHoleLetsItsTargetThroughOnceItHasGrown) {
  GuideMaskPanel::GuideScale(
      GuideData::ScaleGuide(Find("hint"), GuideMaskType::Circle, 0, 0.3f, "点一点灯泡，我来告诉你下一张贴在哪里"));
  GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create({Find("hint").Position()}));
  // The hole is still growing, and until it is done even its own target gets no tap.
  EXPECT_EQ(TapBoth(), "");
  Wait(0.3);
  // The circle goes round the corners: for a half width and half height of 66 the radius is 66 *
  // sqrt(2), about 93.3.
  EXPECT_FLOAT_EQ(Find<Image>("GuideMaskPanel/Mask").GetMaterial()->GetFloat("_Slider"), glm::length(Vec2(66)));
  EXPECT_EQ(TapBoth(), "hint");
  Screenshot("guide-circle");

  Panels::Hide<GuideFingerPanel>();
  GuideData glide = GuideData::MoveGuide(Find("next"), GuideMaskType::Rect, 0.5f, "挑战难度下，点击按钮可显示设计图纸");
  glide.roleTalkingType = 1;
  GuideMaskPanel::GuideMove(glide);
  EXPECT_EQ(TapBoth(), "");
  Wait(0.5);
  EXPECT_EQ(TapBoth(), "next");
  Screenshot("guide-rect");
}

TEST_F(GuideTest, AfterAResizeTheHoleTheBubbleAndTheFingerStayOnTheirTarget) {
  Node& corner = Find("corner");  // kept at the top right, so it moves as the screen widens
  GuideData step = GuideData::ScaleGuide(corner, GuideMaskType::Rect, 0, 0.3f, "挑战难度下，点击按钮可显示设计图纸");
  step.talkingPos = Vec2(corner.LocalPosition()) + Vec2(-300, -250);
  GuideMaskPanel::GuideScale(step);
  GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create({corner.Position()}));
  Wait(0.3);
  const Node& bubble = Find("LeftBubble");
  const Vec3 bubbleFromTarget = bubble.Position() - corner.Position();
  // A copy, as the reference to the button follows it when it moves.
  const Vec3 before = corner.Position();

  Screen::SetWindowSize(kWindowSizes[2]);
  Frames();
  // Unless the button has moved by more than 100, the checks below could pass with everything left
  // where it was.
  ASSERT_THAT(corner.Position(), testing::Not(IsNear(before, 100.f)));
  const Material& hole = *Find<Image>("GuideMaskPanel/Mask").GetMaterial();
  const Vec2 middle = GuideBase::WorldToScreenPoint(Scene::Root(), Vec3(corner.WorldBounds().Center(), 0));
  EXPECT_THAT(Vec2(hole.GetVector("_Center")), IsNear(middle));
  EXPECT_THAT(Vec2(hole.GetFloat("_SliderX"), hole.GetFloat("_SliderY")), IsNear(corner.WorldBounds().size / 2.f));
  EXPECT_THAT(bubble.Position() - corner.Position(), IsNear(bubbleFromTarget));
  EXPECT_THAT(Find("fingerAnim").Position(), IsNear(corner.Position()));
  TapAt(CenterOf(corner));
  EXPECT_EQ(std::exchange(pressed, {}), "corner");
  Screenshot("guide-after-resize");
}

TEST_F(GuideTest, AStepWhoseTargetIsGoneOrNeverSetEndsAtATap) {
  enum Lost { Destroyed, NeverSet };
  for (const Lost lost : {Destroyed, NeverSet}) {
    SCOPED_TRACE(lost);
    Node& doomed = Build(R"(<Use piece="kit/PillButton" name="doomed" pos="0 200" label="下一步"/>)");
    StartGuide(BluePrintGuide);
    // Both ways leave the step without a target, which must not shut the player out: a tap away
    // from the buttons ends the guide.
    GuideMaskPanel::GuideScale(lost == Destroyed ? GuideData::ScaleGuide(doomed, GuideMaskType::Rect, 1, 0, "…")
                                                 : GuideData::MultiTarget({nullptr}, {GuideMaskType::Rect}, "…"));
    doomed.Destroy();
    Frames();
    TapAt(Vec2(10));
    EXPECT_FALSE(InGuide(BluePrintGuide));
    EXPECT_EQ(TapBoth(), "hintnext");

    Node& target = Build(R"(<Use piece="kit/PillButton" name="doomed" pos="0 200" label="下一步"/>)");
    StartGuide(CleanModeGuide);
    RunNextStep(CleanModeGuide);
    auto& overlay = Panels::Open<Mode2GuideBehaviourMaskPanel>(UILayer::InputMask);
    if (lost == Destroyed) overlay.CleanModeGuideStep1Target = &target;
    target.Destroy();
    Frames();
    TapAt(Vec2(10));
    EXPECT_FALSE(InGuide(CleanModeGuide));
    EXPECT_EQ(TapBoth(), "hintnext");
  }
}

TEST_F(GuideTest, StepsWithNoHoleOrSeveralPassOnlyWhatTheyName) {
  GuideData empty = GuideData::EmptyGuide(
      "黄色边缘的贴纸尺寸较小，可以使用双指放大或缩小场景~看不清的时候就试试吧，贴完还可以再缩回来。");
  empty.roleTalkingType = 2;
  GuideMaskPanel::GuideEmpty(empty);
  EXPECT_EQ(TapBoth(), "");
  ScreenshotEveryShape("guide-empty");
  GuideMaskPanel::GuideEmpty(GuideData::EmptyGuide("", {&Find("next")}));
  EXPECT_EQ(TapBoth(), "next");

  GuideData both = GuideData::MultiTarget({&Find("next"), &Find("hint")}, {GuideMaskType::Rect, GuideMaskType::Circle},
                                          "两个都看一看");
  GuideMaskPanel::GuideMultiTarget(both);
  // Two holes are shown, but no target is named as the valid one, so neither button can be
  // pressed.
  EXPECT_EQ(TapBoth(), "");
  Screenshot("guide-two-holes");
  // Counted from 0, so 1 is the hint button.
  both.vaildTargetIndex = 1;
  GuideMaskPanel::GuideMultiTarget(both);
  EXPECT_EQ(TapBoth(), "hint");
}

TEST_F(GuideTest, TheFingerRepeatsItsPathUnlessTheSameRequestComesAgain) {
  GuideFingerData path = GuideFingerData::Create({{0, 0}, {100, 0}, {100, 200}});
  path.EqualsFlag = "same";
  GuideFingerPanel::ShowGuideFinger(path);
  const Node& finger = Find("fingerAnim");
  Wait(1);
  // A request with the same EqualsFlag is ignored while the finger runs; a restart would put it
  // back at (0, 0).
  GuideFingerPanel::ShowGuideFinger(path);
  EXPECT_THAT(finger.Position(), IsNear(Vec3(100, 0, 0)));
  Wait(1.2);
  // 2.2 seconds in, the path is done and the finger hidden; a restart at 1 second would still show
  // it moving.
  EXPECT_FALSE(finger.IsActive());
  Wait(1.8);
  // At 4 seconds it is where it was at 1, one round of 3 seconds later.
  EXPECT_THAT(finger.Position(), IsNear(Vec3(100, 0, 0)));
}

TEST_F(GuideTest, TheOverlayTypesEachStepAndPassesOnlyTheTouchItAsksFor) {
  StartGuide(UnpackModeGuide);
  RunNextStep(UnpackModeGuide);
  auto& overlay = Panels::Open<Mode2GuideBehaviourMaskPanel>(UILayer::InputMask);
  overlay.UnPackModeGuideStep1Target = &Find("next");
  overlay.UnPackModeGuideStep2Target = &Find("floor");
  overlay.UnPackModeGuideStep4Target = &Find("hint");
  Frames();
  ASSERT_TRUE(overlay.IsTyping());
  TapAt(CenterOf(Find("txtContent")));
  EXPECT_FALSE(overlay.IsTyping());
  EXPECT_EQ(TapBoth(), "next");

  RunNextStep(UnpackModeGuide);
  int drags = 0;
  Find<EventTrigger>("floor").On(PointerEventKind::EndDrag).Register(overlay, [&](const auto&) { ++drags; });
  // The first drag begins outside the floor and is stopped, though it ends on it; only the one
  // that begins on the floor passes.
  Drag(CenterOf(Find("hint")), CenterOf(Find("floor")));
  Drag(CenterOf(Find("floor")), CenterOf(Find("hint")));
  EXPECT_EQ(drags, 1);
  Wait(1);
  Screenshot("guide-overlay");

  RunNextStep(UnpackModeGuide);
  // Step 3 was given no target: the taps reach no button but move the guide on to step 4.
  EXPECT_EQ(TapBoth(), "");
  EXPECT_TRUE(InStep(UnpackModeGuide, 4));
}

TEST_F(GuideTest, EndingAllGuidesFreesTheScreenAndTheirNames) {
  StartGuide(MultitouchGuide);
  GuideMaskPanel::GuideEmpty(GuideData::EmptyGuide("…"));
  Panels::Open<Mode2GuideBehaviourMaskPanel>(UILayer::InputMask);
  // The panels must go with the guides, or a mask would stay over the level with no step left to
  // close it.
  EndAllGuides();
  EXPECT_EQ(TapBoth(), "hintnext");
  EXPECT_FALSE(InGuide(MultitouchGuide));
}

TEST_F(GuideTest, TheLayerLessonsCloseOnTheirButtons) {
  StartGuide(LayerIntro1Guide);
  Panels::Open<LayerIntro1Panel>(UILayer::PopUp);
  ScreenshotEveryShape("layer-intro-1");
  Tap("btnOk");
  EXPECT_FALSE(InGuide(LayerIntro1Guide));
  // This lesson is opened with no guide started for it, and its button must still close it.
  Panels::Open<LayerIntro2Panel>(UILayer::PopUp);
  ScreenshotEveryShape("layer-intro-2");
  Tap("btnOk");
  EXPECT_TRUE(Panels::AllOpen().empty());
}

}  // namespace
