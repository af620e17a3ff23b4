/*
 * Opens tips, toasts, an input mask and the exit curtain in a running engine, and checks what a
 * player can see, reach and close. Taps go through the raycast, so a tap that succeeds also shows
 * that nothing covered the button. The toast and curtain tests depend on the game's time: their
 * waits add up within a test, and changing one shifts what the later lines may expect.
 */
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "support/game_test.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/common_tip_panel.h"
#include "ui/dialogs/exit_game_transition_panel.h"
#include "ui/dialogs/game_toast_panel.h"

using namespace QuilloryUI;

namespace {

using DialogTest = GameTest;

TEST_F(DialogTest, ATipShowsTheButtonsThatHaveActionsAndClosesAfterOne) {
  int confirmed = 0;
  Panels::Open<CommonTipPanel>(
      UILayer::PopUp,
      {.contentStr = "确定要撤回本层全部贴纸吗？", .confirmCallback = [&] { ++confirmed; }, .cancelCallback = [] {}});
  ScreenshotEveryShape("tip-question");
  // Only the confirm and cancel actions were given, so the third button must be absent.
  EXPECT_EQ(TryFind("btnGetit"), nullptr);
  Tap("btnConfirm");
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(Panels::Get<CommonTipPanel>(), nullptr);
}

TEST_F(DialogTest, ATipThatAnActionOpensStays) {
  const auto openNotice = [] {
    Panels::Open<CommonTipPanel>(UILayer::PopUp,
                                 {.titleStr = "温馨提示",
                                  .contentStr = "今天已经玩了很久啦，休息一下眼睛，明天再来收集新的贴纸吧。",
                                  .getItCallback = [] {}});
  };
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.confirmCallback = openNotice});
  Frames();
  // The action opens a second panel of the same type while the first is still handling its tap.
  // The tap on `btnGetit` below throws if closing the first took the second with it, and the final
  // check fails if the first stayed open.
  Tap("btnConfirm");
  Screenshot("tip-notice");
  Tap("btnGetit");
  EXPECT_TRUE(Panels::AllOpen().empty());
}

TEST_F(DialogTest, ATipWithNoActionsStillClosesOnItsGotItButton) {
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.contentStr = "网络开小差了，请稍后再试"});
  Frames();
  EXPECT_EQ(TryFind("btnConfirm"), nullptr);
  EXPECT_EQ(TryFind("btnCancel"), nullptr);
  Screenshot("tip-no-actions");
  // With no action at all the tip would have no button and could not be left, so this one appears
  // as the way out.
  Tap("btnGetit");
  EXPECT_EQ(Panels::Get<CommonTipPanel>(), nullptr);
}

TEST_F(DialogTest, TheInputMaskBlocksUntilItIsClosedAndAToastNeverDoes) {
  Panels::Open<BehaviourMaskPanel>(UILayer::InputMask);
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.getItCallback = [] {}});
  Frames();
  // Placed right over the button, so that the toast would take the tap if it blocked anything.
  GameToastPanel::ShowToast("挡不住", Vec2(Find("btnGetit").Position()));
  Frames();
  EXPECT_FALSE(TryReach(Find("btnGetit")));
  Panels::Close<BehaviourMaskPanel>();
  // A bare point is tapped because `Tap` would look for a free spot beside the toast, and the test
  // would then prove nothing about it.
  TapAt(CenterOf(Find("btnGetit")));
  EXPECT_EQ(Panels::Get<CommonTipPanel>(), nullptr);
}

/// The backdrops of the toasts on the screen, in the order of their opening.
std::vector<Rect> ToastBounds() {
  std::vector<Rect> bounds;
  for (const auto& toast : GamePlayer::Toasts()) bounds.push_back(toast.bounds);
  return bounds;
}

TEST_F(DialogTest, ToastsLiveSideBySideForTheirOwnTime) {
  GameToastPanel::ShowToast("上传成功");
  Wait(0.5);
  GameToastPanel::ShowToast("这是一条很长很长的提示，长到一行放不下，所以会折到第二行去。", Vec2(0));
  Wait(0.5);
  Screenshot("toast");
  // The toasts open at 0 and 0.5 seconds, and this loop starts at 1.0. Both are up at 2.05, one at
  // 2.15 and none at 2.65, so each must last a little over two seconds from its own opening, not
  // from the latest one.
  for (const auto& [seconds, open] : {std::pair(1.05, 2u), {0.1, 1u}, {0.5, 0u}}) {
    Wait(seconds);
    EXPECT_EQ(Panels::AllOpen().size(), open);
  }
}

TEST_F(DialogTest, ToastsOnTheScreenTogetherAreStackedAndEachCanBeRead) {
  // Two in one frame, the second of two lines, and a third, wrapped, while both are up.
  GameToastPanel::ShowToast("存档有部分内容没能读出，\n原来的文件已另存一份");
  GameToastPanel::ShowToast("进度暂时无法保存，请检查存储空间\n恢复之前请不要退出游戏");
  Wait(0.5);
  GameToastPanel::ShowToast("这是一条很长很长的提示，长到一行放不下，所以会折到第二行去。");
  Wait(0.4);
  Screenshot("toasts-stacked");
  const std::vector<Rect> stacked = ToastBounds();
  ASSERT_EQ(stacked.size(), 3u);
  const Rect screen = Scene::Root().WorldBounds();
  for (size_t i = 0; i < stacked.size(); ++i) {
    // The upper corner is moved in by one unit, so a toast flush with the screen's edge counts as
    // inside.
    EXPECT_TRUE(screen.Contains(stacked[i].min) && screen.Contains(stacked[i].Max() - Vec2(1))) << i;
    // Each pair is compared once: 0 with 1, 0 with 2, and 1 with 2.
    for (size_t j = i + 1; j < stacked.size(); ++j) {
      EXPECT_FALSE(stacked[i].Overlaps(stacked[j])) << i << " and " << j;
      EXPECT_LT(stacked[j].Center().y, stacked[i].Center().y) << "a later one stands lower";
    }
  }

  // Once the first two have gone, the next takes the first place again, above the one still there.
  Wait(1.3);
  // At 2.2 seconds the first two toasts have run out, while the third, opened at 0.5, is only 1.7
  // seconds old.
  ASSERT_EQ(ToastBounds().size(), 1u);
  GameToastPanel::ShowToast("已复制");
  Frames();
  const std::vector<Rect> after = ToastBounds();
  ASSERT_EQ(after.size(), 2u);
  // The list is in the order of opening, so `after[1]` is the new toast, although it stands above
  // `after[0]`.
  EXPECT_FLOAT_EQ(after[1].Center().y, stacked[0].Center().y);
  EXPECT_FALSE(after[0].Overlaps(after[1]));
}

TEST_F(DialogTest, TheCurtainHidesTheWholeScreenWhileItsActionRuns) {
  // A pure green sheet behind the panels gives away any gap in the curtain.
  Build(R"(<Image name="level" anchor="stretch" color="#0f0"/>)").SetAsFirstSibling();
  for (const Vec2Int size : kWindowSizes) {
    Screen::SetWindowSize(size);
    Pixels covered;
    Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {[&] { covered = Screenshot("curtain"); }});
    WaitUntil([] { return Panels::AllOpen().empty(); });
    // Without this, an action that never ran would pass, since `none_of` is true of an empty
    // picture.
    ASSERT_FALSE(covered.IsEmpty());
    // The bare sheet has green 255 against red 0 and is caught. The margin of 60 lets through
    // curtain art that is only slightly greener than it is red.
    EXPECT_TRUE(std::ranges::none_of(covered.Data(), [](Color32 c) { return c.g > c.r + 60; }));
  }
}

TEST_F(DialogTest, EveryCallerOfTheCurtainHasItsActionRun) {
  // The second call comes 0.1 seconds after the first, before the wait for its action; or from
  // inside that action; or 0.1 seconds after it has run.
  enum SecondCaller { WhileItCloses, FromTheFirstAction, WhileItOpens };
  for (const SecondCaller when : {WhileItCloses, FromTheFirstAction, WhileItOpens}) {
    SCOPED_TRACE(when);
    std::string ran;
    const auto openSecond = [&] { Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {[&] { ran += "second"; }}); };
    Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {[&] {
                                            ran += "first";
                                            if (when == FromTheFirstAction) openSecond();
                                          }});
    Wait(0.1);
    if (when == WhileItCloses) openSecond();
    WaitUntil([&] { return !ran.empty(); });
    if (when == WhileItOpens) {
      Wait(0.1);
      // If the curtain were already gone, the second call would simply open a fresh one, and this
      // case would test nothing.
      ASSERT_TRUE(Panels::Get<ExitGameTransitionPanel>());
      openSecond();
    }
    WaitUntil([] { return Panels::AllOpen().empty(); });
    // The exact string catches an action that is lost, run twice or run out of order.
    EXPECT_EQ(ran, "firstsecond");
  }
}

}  // namespace
