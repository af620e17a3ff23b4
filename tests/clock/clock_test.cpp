/*
 * Plays through the clock panel that opens over a completed level or room, with the game's time
 * under the test's control. EnterLevel prepares the save, opens the level select screen and taps
 * an entrance, and the tests then tap buttons and read displays, events and saved data. The save
 * has to be filled in before the screens open. Wait lets time pass as in play, while Step moves it
 * by one given length, so hours and a sleeping machine can be tried quickly.
 */
#include "clock/clock_mode_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/screen.h"
#include "engine/widgets/control.h"
#include "menus/menu_test.h"
#include "support/collage_player.h"
#include "support/hint_watch.h"
#include "support/room_player.h"

using namespace QuilloryUI;
using testing::ElementsAre;
using testing::MatchesRegex;

namespace {

constexpr int kLevel = 4;

class ClockTest : public MenuTest {
 protected:
  // A fixed time of day gives the displays a known value and keeps a test from crossing midnight
  // unasked.
  void SetUp() override {
    CollagePlayer::SkipTutorials();
    SetLocalTime(15, 4);
  }

  static void SetLocalTime(int hour, int minute) {
    // Months count from 0 in tm, so 2 is March, and years count from 1900. With tm_isdst at -1,
    // mktime works out by itself whether summer time applies.
    std::tm time{.tm_min = minute, .tm_hour = hour, .tm_mday = 14, .tm_mon = 2, .tm_year = 127, .tm_isdst = -1};
    Time::SetDate(std::chrono::system_clock::from_time_t(std::mktime(&time)));
  }

  // The chapter has to be complete, or the entrance would lead into the level and not to the
  // clock. The chapter is also made the last selected one, so that the select screen shows the
  // entrance that is tapped.
  void EnterLevel(ClockMode page, int chapterId = 1001, int levelId = kLevel) {
    Save().clockModeSettingData.selectedClockMode = page;
    Save().clockModeSettingData.selectedModeId = static_cast<int>(page);
    CompleteChapter(chapterId);
    Save().lastSelectedDayDreamChapterId = chapterId;
    Screens::OpenSelectGameModeFromLogin(GameMode::Level);
    Frames();
    Tap(Entrance(levelId));
    WaitFor("ClockModePanel/btnBack");
  }

  /// The digits that a display shows.
  static std::string Shown(std::string_view display) {
    std::string text;
    // A display can spread its text over several Text components, so their strings are joined in
    // the order found.
    for (const Text* cell : Find(display).GetComponentsInChildren<Text>()) text += cell->GetText();
    return text;
  }

  void Choose(const std::string& dropdown, std::string_view option) {
    Tap(dropdown);
    Frames();
    for (const Text* label : Find("List").GetComponentsInChildren<Text>()) {
      // The label sits inside the option, and the option, its parent, is what takes the tap.
      if (label->GetText() == option) return Tap(*label->GetNode().Parent());
    }
    // FAIL leaves this helper but not the test that called it, which goes on with the choice
    // unmade.
    FAIL() << "no option " << option;
  }
};

TEST_F(ClockTest, ACompletedLevelShowsTheTimeOverItsSceneAndLeadsBackOrIntoTheLevel) {
  EnterLevel(ClockMode::Clock);
  ScreenshotEveryShape("clock");
  EXPECT_EQ(Shown("CurrentTime"), "15:04");
  EXPECT_EQ(Audio::CurrentMusic(), "BGM_Rain");
  // Continuing is offered for rooms, not for collages.
  EXPECT_FALSE(TryFind("btnContinue"));
  // The scene must hold the stickers of all the level's sections together, not those of one
  // section.
  size_t stickers = 0;
  for (const auto* section : Quillory::CurrLevelConf().SectionIds_Ref) stickers += section->StickerIds.size();
  EXPECT_EQ(Find("RoomItemRoot").Children().size(), stickers);

  Tap("btnBack");
  WaitFor("Button_Back");
  EXPECT_FALSE(TryFind("ClockModePanel"));
  EXPECT_EQ(Audio::CurrentMusic(), "BGM_Entrance");

  Tap(Entrance(kLevel));
  Node& restart = WaitFor("ClockModePanel/btnRestart");
  RecordEvents();
  Tap(restart);
  CollagePlayer(*this).WaitUntilPlayable();
  EXPECT_FALSE(TryFind("ClockModePanel"));
  EXPECT_THAT(events, testing::Contains(testing::StartsWith("StickerEventEnterLevel")));
  // Playing a collage again does not take its completion away.
  EXPECT_EQ(Save().GetLevelData(kLevel).levelStatus, LevelStatus::Completed);
}

TEST_F(ClockTest, AFramedPictureFillsTheWidthOfAnyWindow) {
  // Level 101 is shown as a framed picture, without the stand that other scenes have.
  EnterLevel(ClockMode::Clock, 1003, 101);
  ScreenshotEveryShape("clock-framed");
  EXPECT_FALSE(TryFind("Stand"));
  EXPECT_FLOAT_EQ(Find("Room").Size().x, Find("ClockModePanel").Size().x);
  EXPECT_EQ(Find("FrameModeFrame").Size(), Find("Room").Size());
}

TEST_F(ClockTest, ARoomIsShownAsItWasLeftAndCanBeAdjustedOrBegunAgain) {
  constexpr int kRoom = 20001;
  const auto& box = Quillory::TbLevelMode2().Get(kRoom).StickersInBox;
  // The same room is drawn at another place and size in play and behind the clock. Converting to
  // the room's own coordinates and measuring from its centre makes the two places comparable.
  const auto placeInRoom = [](const Node& item, const Node& room) {
    return Vec2(room.InverseTransformPoint(item.Position())) - room.LocalRect().Center();
  };
  RoomPlayer room(*this);
  RoomPlayer::SkipTutorials();
  // With the whole box already put away, turning one item is the one change made before the room
  // is finished.
  RoomPlayer::SkipAhead(kRoom, RoomPlayer::kWholeBox);
  room.Open(kRoom);
  room.TapItem(RoomPlayer::Item(box.back()));
  Tap("BtnRotate");
  room.PutDown();
  const Vec2 left = placeInRoom(RoomPlayer::Item(box.back()).GetNode(), Find("SelectedRoomBg"));
  Tap(room.Finish());

  Tap(WaitFor("Entrance1"));
  WaitFor("btnContinue");
  ScreenshotEveryShape("clock-room");
  const Node& flipped = Find("RoomItemRoot/" + box.back());
  // Turning an item mirrors it, which shows as a horizontal scale of -1.
  EXPECT_EQ(flipped.LocalScale().x, -1);
  EXPECT_THAT(placeInRoom(flipped, Find("Room")), IsNear(left));

  RecordEvents();
  Tap("btnContinue");
  WaitUntil([] { return !TryFind("ClockModePanel"); });
  EXPECT_EQ(Save().GetLevelLogData(kRoom).enter_adjustment_count, 1);
  Tap(WaitFor("Button_GoBack"));

  // An item that the tables have lost costs nothing but itself.
  Node& entrance = WaitFor("Entrance1");
  // This is a reference into the save, so the changed id is what the panel reads when it opens. No
  // table has "999-1", and one child fewer than the list must appear.
  auto& finished = Save().GetLevelData(kRoom).playerCompletedLevelProgressMode2Data.completedRoomItemInfos;
  finished.front().stickerId = "999-1";
  Tap(entrance);
  WaitFor("btnContinue");
  EXPECT_EQ(Find("RoomItemRoot").ChildCount(), std::ssize(finished) - 1);

  // Also a reference: the checks below read the status as it is at that moment. Cancelling the
  // question leaves it at Completed, and confirming changes it.
  const LevelStatus& status = Save().GetLevelData(kRoom).playerLevelProgressMode2Data.levelStatus;
  Tap(WaitFor("ClockModePanel/btnRestart"));
  Tap(WaitFor("CommonTipPanel/btnCancel"));
  EXPECT_EQ(status, LevelStatus::Completed);
  Tap("ClockModePanel/btnRestart");
  Tap(WaitFor("CommonTipPanel/btnConfirm"));
  room.WaitUntilPlayable();
  EXPECT_EQ(status, LevelStatus::PlayButNotCompleted);
  EXPECT_FALSE(RoomPlayer::Mess(RoomItemRefTypeInLevel::Trash).empty());
  // The finished layout is kept apart from the progress of the new attempt, so starting over does
  // not erase it.
  EXPECT_FALSE(finished.empty());
  EXPECT_THAT(events, testing::IsSupersetOf({MatchesRegex("StickerEventEnterAdjustment .*enter_count=1.*"),
                                             MatchesRegex("StickerEventEnterUnpackLevel .*enter_count=1")}));
}

TEST_F(ClockTest, TheRestartsLoadingHintKeepsClearOfTheRisingSceneOnEveryShape) {
  const int room = Quillory::TbChapterMode2().DataList().front().LevelIdList.front();
  for (const bool isRoom : {false, true}) {
    for (const Vec2Int size : HintWatch::kWindowSizes) {
      Screen::SetWindowSize(size);
      // The panels of the last round are still open and would answer to the same names.
      Panels::CloseAll();
      if (isRoom) {
        // Confirming the restart marks the room as not completed, so the status is set again for
        // each window size. Without it the entrance would not open the clock.
        Save().GetLevelData(room).playerLevelProgressMode2Data.levelStatus = LevelStatus::Completed;
        Screens::OpenSelectGameModeFromLogin(GameMode::Unpack);
        Tap(WaitFor("Entrance1"));
        Tap(WaitFor("ClockModePanel/btnRestart"));
        Tap(WaitFor("CommonTipPanel/btnConfirm"));
      } else {
        EnterLevel(ClockMode::Clock);
        Tap("ClockModePanel/btnRestart");
      }
      // The watch starts straight after the last tap, while the loading hint is just appearing.
      HintWatch(*this, "ClockModePanel/Loading")
          .ExpectClear(fmt::format("{} at {}x{}", isRoom ? "a room" : "a collage", size.x, size.y));
    }
  }
}

TEST_F(ClockTest, APomodoroCycleCountsOnlyTheSpansThatRunOut) {
  // As an older save holds them.
  Save().clockModeSettingData = {
      .attentionSpan = 6, .shortBreakDuration = 6, .longBreakDuration = 9, .pomodoroCycle = 2};
  EnterLevel(ClockMode::Pomodoro);
  RecordEvents();
  EXPECT_FALSE(TryFind("Text_CumulativeToday"));
  Tap("Button_StartFocus");
  // Of 6 seconds 3.5 remain, shown as 00:03 because fractions are dropped. The 10 seconds spent
  // paused must not change that.
  Wait(2.5);
  Tap("Button_Pause");
  Wait(10);
  Screenshot("pomodoro-paused");
  EXPECT_EQ(Shown("Countdown"), "00:03");
  Tap("Button_End");
  EXPECT_EQ(Shown("Countdown"), "00:06");
  // A span ended by hand adds nothing to the total.
  EXPECT_EQ(Save().pomodoroTimeData.focusTimeLength, 0);

  events.clear();
  // With a cycle of 2 the first focus span earns the short rest and the second the long one. The
  // first entry is spelled out as a pair because the list takes its type from it.
  for (const auto& [rest, length] : {std::pair("小憩", "00:06"), {"长休息", "00:09"}}) {
    Tap(WaitFor("Button_StartFocus"));
    Tap("Button_Pause");
    Tap("Button_Continue");
    Node& takeBreak = WaitFor("Button_TakeBreak");
    EXPECT_EQ(TextOf("txtState"), rest);
    EXPECT_EQ(Shown("Countdown"), length);
    Tap(takeBreak);
  }
  WaitFor("Button_StartFocus");
  ScreenshotEveryShape("pomodoro");
  EXPECT_EQ(TextOf("Text_CumulativeToday"), "今日累计: 0 分钟 12 秒");
  const auto start = [](const std::string& rest) { return MatchesRegex("StickerEventStartClockSession .*" + rest); };
  const auto end = [](const std::string& rest) { return MatchesRegex("StickerEventEndClockSession .*" + rest); };
  // Pausing and continuing report nothing, so there are exactly 8 events. The total goes from 6 to
  // 12 with the second focus span, and the rests leave it alone.
  EXPECT_THAT(events, ElementsAre(start("pomodoro.*target_time=6"), end("pomodoro.*time_length=6, total_focus_time=6"),
                                  start("short_rest.*=6"), end("short_rest.*total_focus_time=6"), start("pomodoro.*=6"),
                                  end("pomodoro.*total_focus_time=12"), start("long_rest.*=9"),
                                  end("long_rest.*time_length=9, total_focus_time=12")));
  Restart();
  EXPECT_EQ(Save().pomodoroTimeData.focusTimeLength, 12);
  EXPECT_EQ(Save().clockModeSettingData.attentionSpan, 6) << "a save keeps the spans that it holds";
}

TEST_F(ClockTest, AQuickDoubleTapActsOnlyOnTheButtonThatWasTapped) {
  EnterLevel(ClockMode::StopWatch);
  RecordEvents();
  std::vector<std::string> sounds;
  const Object listening;
  // The listener counts the sounds, which tells a tap that is ignored from one that is handled
  // without effect.
  Audio::SoundPlayed().Register(listening, [&](const std::string& sound) { sounds.push_back(sound); });
  DoubleTap("Button_Start");
  EXPECT_EQ(TextOf("txtState"), "计时中");
  EXPECT_EQ(sounds.size(), 1) << "the tap that is let go by makes no sound";
  Tap("Button_Pause");
  DoubleTap("Button_End");
  Wait(1);
  EXPECT_EQ(Shown("StopWatch"), "00:00:00") << "ended, and not begun again";
  EXPECT_THAT(events, ElementsAre(MatchesRegex("StickerEventStartClockSession .*"),
                                  MatchesRegex("StickerEventEndClockSession .*")));
  // At exactly kDoubleTapSeconds the second tap counts as a tap of its own, and it lands on the
  // pause button that has taken the start button's place.
  DoubleTap("Button_Start", Control::kDoubleTapSeconds);
  EXPECT_EQ(TextOf("txtState"), "已暂停") << "a second tap that takes its time";

  Tap("Button_Setting");
  Tap(WaitFor("Toggle_Pomodoro"));
  Tap("ConfirmButton");
  DoubleTap("Button_StartFocus");
  Wait(1.5);
  // 25:00 less 1.5 seconds leaves 24:58.5, shown as 24:58. Had the second tap paused the span, the
  // countdown would have stopped near 25:00.
  EXPECT_EQ(Shown("Countdown"), "24:58");
  EXPECT_TRUE(TryFind("Button_Pause")) << "still focusing";
}

TEST_F(ClockTest, TheTotalOfTheSameDayLastMonthIsNotTodays) {
  Save().clockModeSettingData.attentionSpan = 6;
  // Day 14 matches the test's clock, but the month in the date is 02 and not 03. Comparing the day
  // alone would wrongly carry the 600 seconds over, and the total below would be 606 and not 6.
  Save().pomodoroTimeData = {.day = 14, .date = 20270214, .focusTimeLength = 600};
  EnterLevel(ClockMode::Pomodoro);
  EXPECT_FALSE(TryFind("Text_CumulativeToday"));
  RecordEvents();
  Tap("Button_StartFocus");
  WaitFor("Button_TakeBreak");
  EXPECT_THAT(events, ElementsAre(MatchesRegex("StickerEventStartClockSession .*"),
                                  MatchesRegex("StickerEventEndClockSession .*total_focus_time=6")));
  EXPECT_EQ(TextOf("Text_CumulativeToday"), "今日累计: 0 分钟 6 秒");
}

TEST_F(ClockTest, ANewSaveFocusesForTheTwentyFiveMinutesThatItsSettingsShow) {
  EnterLevel(ClockMode::Pomodoro);
  Tap("Button_Setting");
  WaitFor("ConfirmButton");
  Tap("Toggle_Pomodoro");
  std::vector<std::string> shown;
  for (const char* dropdown : {"Dropdown_AttentionSpanSelection", "Dropdown_ShortBreakDuration",
                               "Dropdown_LongBreakDuration", "Dropdown_PomodoroCycle"}) {
    shown.push_back(TextOf(std::string(dropdown) + "/Label"));
  }
  EXPECT_THAT(shown, ElementsAre("25mins", "5mins", "15mins", "4"));
  Tap("CancelButton");

  EXPECT_EQ(Shown("Countdown"), "25:00");
  // The default cycle is 4, so three short rests come before the long one.
  for (const auto& [rest, length] :
       {std::pair("小憩", "05:00"), {"小憩", "05:00"}, {"小憩", "05:00"}, {"长休息", "15:00"}}) {
    // The limit is the length of the longest rest, since from the second round on the button
    // returns when the rest has run out.
    Tap(WaitFor("Button_StartFocus", 15 * 60));
    // Outlasts the 6 seconds that an older save may hold, so a new save that took such a span
    // would be caught here.
    Wait(6.5);
    EXPECT_TRUE(TryFind("Button_Pause")) << "still focusing";
    Node& takeBreak = WaitFor("Button_TakeBreak", 25 * 60);
    EXPECT_EQ(TextOf("txtState"), rest);
    EXPECT_EQ(Shown("Countdown"), length);
    Tap(takeBreak);
  }
  EXPECT_EQ(Save().pomodoroTimeData.focusTimeLength, 4 * 25 * 60);
}

TEST_F(ClockTest, AFocusSpanEndsOnTimeThroughASuspend) {
  EnterLevel(ClockMode::Pomodoro);
  Tap("Button_StartFocus");
  Wait(5 * 60);
  // 5 minutes and 20 minutes make the full 25. Time::Delta stays at a third of a second or less
  // even for this step, so a countdown that added up deltas would still have almost 20 minutes to
  // go.
  Step(20 * 60);  // the machine sleeps
  EXPECT_LE(Time::Delta(), 1.0f / 3) << "a frame's own step stays short";
  Frames();
  EXPECT_TRUE(TryFind("Button_TakeBreak"));
  EXPECT_EQ(Save().pomodoroTimeData.focusTimeLength, 25 * 60);
}

TEST_F(ClockTest, TheStopwatchIsRightAfterTenHoursAndItsTotalEndsAtMidnight) {
  SetLocalTime(9, 0);
  EnterLevel(ClockMode::StopWatch);
  Tap("Button_Start");
  // A little slack, so that rounding cannot leave the display at 09:59:59.
  Wait(0.3);
  // Frames of an awkward length, which a single-precision sum would round the same way every time.
  constexpr int kFramesPerHour = 3600 * 3 + 1;
  for (int frame = 0; frame < 9 * kFramesPerHour; ++frame) Step(3600.0 / kFramesPerHour);
  Step(3600);  // a minimised window, or a suspend
  Tap("Button_Pause");
  Wait(5);
  ScreenshotEveryShape("stopwatch");
  EXPECT_EQ(Shown("StopWatch"), "10:00:00");

  Tap("Button_End");
  EXPECT_EQ(Shown("StopWatch"), "00:00:00");
  EXPECT_EQ(TextOf("Text_CumulativeToday"), "今日累计: 10 小时 0 分钟 0 秒");
  // The day began at 9:00 and 10 hours have passed, so 6 more lead to about 1:00 the next day,
  // when the total starts afresh.
  Step(6 * 3600);
  Frames();
  EXPECT_FALSE(TryFind("Text_CumulativeToday"));
}

TEST_F(ClockTest, SettingsHoldOnlyOnceConfirmed) {
  EnterLevel(ClockMode::Clock);
  RecordEvents();
  Tap("Button_Setting");
  Tap(WaitFor("Toggle_12"));
  Tap("CancelButton");
  EXPECT_EQ(Shown("CurrentTime"), "15:04");

  Tap("Button_Setting");
  Tap(WaitFor("Toggle_12"));
  Tap("Toggle_DisplaySecond");
  Choose("Dropdown_BgmSelection", "海浪");
  ScreenshotEveryShape("clock-settings");
  Tap("ConfirmButton");
  Screenshot("clock-seconds");
  // The seconds depend on how many frames the taps took, so they are matched by pattern.
  EXPECT_THAT(Shown("CurrentTime"), MatchesRegex("03:04:[0-9][0-9]"));
  EXPECT_EQ(Audio::CurrentMusic(), "BGM_Sea");
  // The mode is still the clock, and changing its options is not reported. The one event at the
  // end comes from the switch to the pomodoro.
  EXPECT_THAT(events, testing::IsEmpty());

  // Even with 99 stored as the dropdown value, confirming must save a long break of 900 seconds,
  // the default 15 minutes.
  Save().clockModeSettingData.longBreakSpanDropdownValue = 99;
  Tap("Button_Setting");
  Tap(WaitFor("Toggle_StopWatch"));
  Screenshot("clock-settings-stopwatch");
  Tap("Toggle_Pomodoro");
  EXPECT_FALSE(TryFind("ClockModeSettings") || TryFind("StopWatchModeSettings"));
  Choose("Dropdown_AttentionSpanSelection", "60mins");
  Choose("Dropdown_ShortBreakDuration", "10mins");
  Choose("Dropdown_PomodoroCycle", "6");
  Screenshot("clock-settings-pomodoro");
  Tap("ConfirmButton");
  EXPECT_EQ(Shown("Countdown"), "60:00");
  EXPECT_THAT(events, ElementsAre(MatchesRegex("StickerEventUpdateClockMode .*new_mode=pomodoro")));

  Restart();
  // Taken after Restart, so that it shows what was written and read back.
  const ClockModeSettingData& saved = Save().clockModeSettingData;
  EXPECT_EQ(std::tuple(saved.shortBreakDuration, saved.longBreakDuration, saved.pomodoroCycle),
            std::tuple(600, 900, 6));
}

}  // namespace
