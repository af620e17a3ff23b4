/*
 * Plays a room to its finish with one part of its chair turned over, then checks what the clock
 * makes of the saved arrangement. SetUp leaves each test on the clock panel, and what the tests
 * find there is compared with values noted before the room was finished. One test spoils a saved
 * item and goes on into adjusting the room, the other declines and then confirms a restart.
 */
#include "clock/clock_mode_panel.h"
#include "menus/selection/level_entrance_mode2.h"
#include "room/room_test.h"

using namespace QuilloryUI;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// The clock over a room that has been finished with its chair flipped.
class RoomClockTest : public RoomTest {
 protected:
  void SetUp() override {
    Save().GetLevelData(roomId).levelStatus = LevelStatus::PlayButNotCompleted;
    OpenUnpacked(kWholeBox);
    RoomItem& chair = Item(Config().StickersInBox[2]);
    // The id is kept, not the item, because it finds the part again in the clock and in the
    // adjusting mode.
    flippedId = chair.GetChildRoomItems().back()->GetStickerIdConfig();
    TapItem(chair);
    Tap("BtnRotate");
    PutDown();
    // Taken as a share of the picture, so that it can be compared with the clock's picture
    // whatever size that has.
    placeInRoom = PlaceOn(Find("SelectedRoomBg"), Item(flippedId).GetNode());
    Tap(Finish());
    EnterClock();
  }

  /// From (0, 0) at the picture's bottom left corner to (1, 1).
  static Vec2 PlaceOn(const Node& picture, const Node& item) {
    // An item at (300, 100) on a picture that starts at (100, 50) and measures 400 by 200 gives
    // (0.5, 0.25).
    const Rect bounds = picture.WorldBounds();
    return (Vec2(item.Position()) - bounds.min) / bounds.size;
  }

  void EnterClock() {
    WaitFor("Button_Back");
    Tap(Find("SelectLevelMode2Panel").GetComponentsInChildren<LevelEntranceMode2>().front()->GetNode());
    WaitFor("ClockModePanel/btnBack");
  }

  /// A part of the chair.
  std::string flippedId;
  Vec2 placeInRoom{0};
};

TEST_F(RoomClockTest, ShowsTheRoomAsItWasLeftAndLeadsIntoRearrangingIt) {
  ScreenshotEveryShape("clock-room");
  const Node& flipped = Find("RoomItemRoot/" + flippedId);
  EXPECT_EQ(flipped.LocalScale().x, -1);
  EXPECT_THAT(Vec3(PlaceOn(Find("Room"), flipped), 0), IsNear(Vec3(placeInRoom, 0), 0.002f));

  // An item that the tables have lost costs nothing but itself.
  const int itemCount = Find("RoomItemRoot").ChildCount();
  Save().GetLevelData(roomId).playerCompletedLevelProgressMode2Data.completedRoomItemInfos.front().stickerId = "999-1";
  Save().clockModeSettingData.selectedClockMode = ClockMode::Pomodoro;
  // The save was changed behind the open panel, so the clock is left and entered again to read it.
  Tap("btnBack");
  EnterClock();
  ScreenshotEveryShape("pomodoro-room");
  EXPECT_EQ(Find("RoomItemRoot").ChildCount(), itemCount - 1);

  const EventCapture entries("EventEnter");
  Tap("btnContinue");
  WaitUntilPlayable();
  EXPECT_FALSE(TryFind("ClockModePanel"));
  EXPECT_THAT(entries.events, ElementsAre(testing::ContainsRegex("EventEnterAdjustment.*enter_count=1")));
  EXPECT_EQ(Item(flippedId).GetOrientation(), RoomItemOrientation::FlipAroundY);
}

TEST_F(RoomClockTest, RestartingAsksFirstAndKeepsTheFinishedArrangement) {
  const EventCapture entries("EventEnter");
  Tap("btnRestart");
  Tap("CommonTipPanel/btnCancel");
  EXPECT_EQ(Progress().levelStatus, LevelStatus::Completed);

  Tap("btnRestart");
  Tap("CommonTipPanel/btnConfirm");
  WaitUntilPlayable();
  EXPECT_FALSE(Mess(RoomItemRefTypeInLevel::Trash).empty());
  EXPECT_THAT(entries.events, ElementsAre(HasSubstr("EventEnterUnpackLevel")));

  Restart();
  EXPECT_EQ(Progress().levelStatus, LevelStatus::PlayButNotCompleted);
  // Starting over resets the status but must leave the saved arrangement in place.
  EXPECT_FALSE(Save().GetLevelData(roomId).playerCompletedLevelProgressMode2Data.completedRoomItemInfos.empty());
}

}  // namespace
