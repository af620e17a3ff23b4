/*
 * Plays rooms through simulated fingers, mouse and wheel, and compares the screen, the live items
 * and the save. Play has a fixed order: the mess is cleaned with the tools, then items come out of
 * the box and are carried and put down until the room is won. Tests join that path where they need
 * to, from a messy room, from one with a number of items already unpacked, or from the tutorial's
 * drag. Screen points are worked out at the moment of use, because zooming, panning and resizing
 * move what they refer to.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "guides/guide_manager.h"
#include "room_test.h"

using namespace testing;
using enum RoomItemRefTypeInLevel;
using GuideManager::InStep;

namespace {

class EveryRoom : public RoomTest, public WithParamInterface<int> {};

TEST_P(EveryRoom, IsPlayedFromItsIntroToItsWin) {
  const int levelId = GetParam();
  const EventCapture completions("EventComplete");
  Open(levelId);
  Screenshot(fmt::format("room-{}-messy", levelId));
  Clean();
  EXPECT_FALSE(TryFind("CleanModeTools"));
  Finish();
  Wait(2);
  Screenshot(fmt::format("room-{}-won", levelId));
  Leave("Button_GameWin");

  const PlayerLevelData& saved = RoomSave(levelId).Level();
  EXPECT_EQ(saved.levelStatus, LevelStatus::Completed);
  EXPECT_EQ(saved.playerLevelProgressMode2Data.maxProgress, 1);
  EXPECT_THAT(saved.playerCompletedLevelProgressMode2Data.completedRoomItemInfos, SizeIs(Gt(15)));
  // Exactly two events are expected, in this order: one for the end of the cleaning stage, then
  // one with the level count. A repeated event fails the test as well.
  EXPECT_THAT(completions.events, ElementsAre(HasSubstr("EventCompleteCleaningStage"), HasSubstr(" level_count=1,")));
  EXPECT_TRUE(TryFind("SelectGameModePanel"));
  EXPECT_FALSE(TryFind("GameMainMode2Panel"));
}

TEST_P(EveryRoom, TeachesBothTutorials) {
  using GuideManager::CleanModeGuide;
  using GuideManager::UnpackModeGuide;
  // Waits up to 2 for the step to begin, then 1 more before the next input. Pictures are taken for
  // the fixture's default room alone.
  const auto reach = [&](std::string_view guide, int step) {
    WaitUntil([&] { return InStep(guide, step); }, 2);
    Wait(1);
    if (GetParam() == roomId) Screenshot(fmt::format("room-{}-{}", guide, step));
  };
  // The kitchen is played with a mouse alone, which also wanders off between its clicks: every step can be taken
  // without a touch screen.
  if (GetParam() == 20002) {
    usesMouse = true;
    Time::EveryFrame().Register(Lifetime::WholeRun(), [] {
      // The pointer wanders only while the button is up; moved during a press, it would drag the
      // carried item off to the corner.
      if (!Input::MouseButton()) Input::Feed::MouseMove({5, 5});
    });
  }
  // Both flags have to be cleared before Open, or the room would start without its tutorials.
  Save().completedCleanModeGuide = Save().completedUnpackModeGuide = false;
  Open(GetParam());

  reach(CleanModeGuide, 1);
  const size_t itemCount = Room().Items().size();
  // The step waits for the first piece of trash. A tap on the last piece and a turn of the wheel
  // must both do nothing, so the item count and the scale of 1 stay as they were.
  TapItem(*Mess(Trash).back());
  Wheel(Screen::Size() / 2.f, 3);
  EXPECT_EQ(Room().Items().size(), itemCount);
  EXPECT_EQ(Find("Room").LocalScale().x, 1);
  TapItem(*Mess(Trash).front());
  reach(CleanModeGuide, 2);
  TapAt(CenterOf(Find("btnGloves")));
  reach(CleanModeGuide, 3);
  TapItem(*Mess(Misplaced).front());
  reach(CleanModeGuide, 4);
  TapAt(CenterOf(Find("btnRag")));
  reach(CleanModeGuide, 5);
  Wipe(*Mess(Stain).back());
  // Wiping a stain other than the first leaves the step where it is. Once the first is wiped, the
  // wheel zooms again.
  EXPECT_TRUE(InStep(CleanModeGuide, 5));
  Wipe(*Mess(Stain).front());
  Wheel(Screen::Size() / 2.f, 1);
  EXPECT_GT(Find("Room").LocalScale().x, 1);
  Clean();

  reach(UnpackModeGuide, 1);
  EXPECT_EQ(Find("Room").LocalScale().x, 1) << "the spot to aim for must be in view";
  TapAt(CenterOf(Find("btnGenerateNewRoomItem")));
  reach(UnpackModeGuide, 2);
  EXPECT_FALSE(Find("RoleTalkController").WorldBounds().Overlaps(Held().GetNode().WorldBounds()));
  Grab();
  CarryTo(PointOf({35, 0, 35}));
  Release();
  // A drop away from the target does not end the step: the item stays in hand, unplaced, and the
  // guiding finger is back for another try.
  EXPECT_TRUE(InStep(UnpackModeGuide, 2) && !Held().GetIsPlaced() && TryFind("GuideFingerPanel"));
  // Kept as a reference because the item is put down at step 3 and has to be tapped again at step
  // 4.
  RoomItem& item = Held();
  const Vec3Int target{0, 35, 10};
  Grab();
  // From each side, an aim 160 pixels off leaves the item unplaced, while one 80 pixels off snaps
  // it to exactly {0, 35, 10}. The farther point comes first, so each placement is a fresh snap
  // and not left over from the previous side.
  for (const Vec2 miss : {Vec2(-80, 0), Vec2(0, 80), Vec2(80, 0), Vec2(0, -80)}) {
    CarryTo(PointOf(target) + 2.f * miss);
    EXPECT_FALSE(item.GetIsPlaced());
    CarryTo(PointOf(target) + miss);
    EXPECT_TRUE(item.GetIsPlaced() && item.GetPositionInRoom() == target) << "a rough aim is enough";
  }
  Release();
  reach(UnpackModeGuide, 3);
  PutDown();
  reach(UnpackModeGuide, 4);
  TapItem(item);
  reach(UnpackModeGuide, 5);
  TapAt(CenterOf(Find("btnHint")));
  reach(UnpackModeGuide, 6);
  PutDown();
  EXPECT_FALSE(GuideManager::InGuide(UnpackModeGuide) || TryFind("Mode2GuideBehaviourMaskPanel"));
  Tap("BtnHideHintArea");
  EXPECT_FALSE(TryFind("ImgHint"));
  EXPECT_TRUE(Save().completedCleanModeGuide && Save().completedUnpackModeGuide);
  // Proves that the mouse run got through without a single touch, and that the other rooms really
  // were played by touch.
  EXPECT_EQ(Input::HasSeenTouch(), !usesMouse);
}
INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoom, Values(20001, 20002, 20003));

TEST_F(RoomTest, ASecondFingerLeavesTheTutorialsDragToTheFirst) {
  using GuideManager::UnpackModeGuide;
  ReachTheUnpackingDrag();
  const Vec3Int target{0, 35, 10};
  Grab();
  // Starts well off the target, so that the item can only get there by following the first finger
  // after the second has come and gone.
  CarryTo(PointOf(target) + Vec2(200, 200));
  const Vec2 other = Screen::Size() * Vec2(0.2f, 0.3f);
  Input::Feed::FingerDown(1, other);
  // Frames runs in the loop's step, so each move of 20 gets a frame of its own and the second
  // finger travels 100 in all, as a real drag would.
  for (int frame = 1; frame <= 5; ++frame, Frames()) Input::Feed::FingerMove(1, other + Vec2(20.f * frame, 0));
  Input::Feed::FingerUp(1, other + Vec2(100, 0));
  Frames(2);
  CarryTo(PointOf(target));
  EXPECT_TRUE(Held().GetIsPlaced() && Held().GetPositionInRoom() == target);
  Release();
  EXPECT_TRUE(InStep(UnpackModeGuide, 3));
}

TEST_F(RoomTest, EachToolTakesOnlyItsOwnMessAndTheHintMovesOn) {
  Open(roomId);
  ScreenshotEveryShape("room-cleaning");
  const size_t itemCount = Room().Items().size();
  TapAt(CenterOf(Mess(Misplaced).front()->GetNode()));
  EXPECT_EQ(Toast(), "需要使用正确的工具");
  EXPECT_EQ(Room().Items().size(), itemCount);

  // Taps the hint, then finds the item it marks by position: the one whose node lies within 0.1 of
  // the marker.
  const auto marked = [&] {
    Tap("btnHint");
    const Vec3 marker = Find("WarningItemInCleanModeAnim").Position();
    return &FirstItem([&](const RoomItem& item) { return glm::distance(item.GetNode().Position(), marker) < 0.1f; });
  };
  RoomItem* first = marked();
  RoomItem* second = marked();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->GetIsGarbageItem() && second->GetIsGarbageItem());
  EXPECT_EQ(RoomSave(roomId).Counters().hint_count, 2);
  // Cleaning away the marked item has to take the marker with it.
  TapItem(*second);
  EXPECT_FALSE(TryFind("WarningItemInCleanModeAnim"));
  Tap("btnHint");
  Wait(0.3);
  Screenshot("room-sweeping");
}

TEST_F(RoomTest, TheRagRubsAStainAwayUnderTheFingerWithoutPanning) {
  Open(roomId);
  Tap("btnRag");
  RoomItem& stain = *Mess(Stain).front();
  TapItem(stain);
  EXPECT_EQ(Toast(), "") << "the rag is the right tool";
  TapAt(CenterOf(Mess(Trash).front()->GetNode()));
  EXPECT_EQ(Toast(), "需要使用正确的工具");
  // Copied before the wipe, so that the check after it does not depend on the stain item still
  // being there.
  const std::string id = stain.GetStickerIdConfig();
  const auto dirt = [&] {
    const Pixels pixels = FindPart<RawImage>(stain.GetNode()).GetTexture()->ReadPixels();
    return std::ranges::count_if(pixels.Data(), [](Color32 pixel) { return pixel.a > 40; });
  };
  const auto before = dirt();
  Press(CenterOf(stain.GetNode()) - Vec2(80, 0));
  MoveTo(CenterOf(stain.GetNode()));
  Screenshot("room-wiping");
  // Rubbing from 80 left of the centre up to the centre clears more than a fifth of the dirty
  // pixels but not all of them. Letting go then completes the stain, so a player need not rub out
  // every pixel.
  EXPECT_THAT(dirt(), AllOf(Gt(0), Lt(before * 0.8)));
  Release();
  EXPECT_THAT(Progress().cleanModeCompletedItemIds, ElementsAre(id));
  EXPECT_EQ(Find("Room").AnchoredPosition(), Vec2(0));
}

TEST_F(RoomTest, AnItemLandsUnderThePointerInBothCornersAtEitherZoom) {
  OpenUnpacked(0);
  for (const float notches : {-30.f, 30.f}) {
    // Ten turns of 3 notches push the zoom to its limit. The second round starts from the minimum
    // and has to cross the whole range to the maximum.
    for (int turn = 0; turn < 10; ++turn) Wheel(Screen::Size() / 2.f, notches / 10);
    Wait(0.5);
    const auto& zoom = Config().MagnifierSettings;
    EXPECT_NEAR(Find("Room").LocalScale().x, notches < 0 ? zoom.Min : zoom.Max, 1e-3);

    for (const Vec3Int corner : {Vec3Int(1, 35, 10), Vec3Int(50, 0, 50)}) {
      const Vec2 middle = Screen::Size() * Vec2(0.5f, 0.6f);
      // Pans the corner towards the middle of the screen. The drag is cut to 700 on each axis: a
      // corner 900 to the right gives -900, which becomes -700.
      Drag(middle, middle + glm::clamp(middle - PointOf(corner), -700.f, 700.f));
      Tap("btnGenerateNewRoomItem");
      Grab();
      CarryTo(PointOf(corner));
      Release();
      EXPECT_TRUE(Held().GetIsPlaced()) << notches << " " << PrintToString(corner);
      EXPECT_THAT(Vec3(Held().GetPositionInRoom()), IsNear(Vec3(corner), 3));
      EXPECT_THAT(Screen::FromWorld(Held().GetWorldSpaceOriginPos()),
                  IsNear(PointOf(corner), 2.5f * Room().Space().GridSize()));
      // Sends the item back, so that the next corner starts with empty hands.
      Tap("BtnRevert");
      Wait(0.5);
    }
  }
}

/// The studio, half unpacked, with its side table in hand and the gramophone on that.
class LadenTable : public RoomTest {
 protected:
  void SetUp() override {
    roomId = 20003;
    // Fourteen items are out, so index 13 is the last of them. Its support is looked up in the
    // room's dependencies instead of being named here.
    OpenUnpacked(14);
    load = &Item(Config().StickersInBox[13]);
    table = &RoomItem::Of(Room().dependencies.SupportOf(*load));
    home = table->GetPositionInRoom();
    // Taken before the table is picked up, as the tests compare later positions with this
    // untouched state. Each of them begins with the table in hand.
    offset = load->GetPositionInRoom() - home;
    TapItem(*table);
  }
  Vec3Int LoadOffset() const { return load->GetPositionInRoom() - table->GetPositionInRoom(); }

  RoomItem* table = nullptr;
  RoomItem* load = nullptr;
  Vec3Int home{0};
  Vec3Int offset{0};
};

TEST_F(LadenTable, MovesAndFlipsWithWhatStandsOnIt) {
  EXPECT_EQ(Find<Text>("txtStickerName").GetText(), table->Row().MetaData->Description_Ref->ZhCN);
  DragTo({46, 0, 46});
  EXPECT_EQ(LoadOffset(), offset);
  Tap("BtnRotate");
  ScreenshotEveryShape("room-editing");
  // Turning the table mirrors the offset of its load too, so the load keeps its place on the table
  // top instead of hanging beside it.
  EXPECT_EQ(LoadOffset(), Extensions::FlipAroundY(offset));
  EXPECT_EQ(load->GetNode().LocalScale().x, -1);
  PutDown();
  const PastedStickerMode2Info& saved = Progress().stickerId2StickerInfoDic.at(load->GetStickerIdConfig());
  // The load was never dragged itself, yet its own save entry must hold the new cell: the table's
  // {46, 0, 46} plus the mirrored offset.
  EXPECT_EQ(saved.PositionInRoom, Vec3Int(46, 0, 46) + Extensions::FlipAroundY(offset));
  EXPECT_EQ(saved.roomItemOrientation, RoomItemOrientation::FlipAroundY);
  EXPECT_THAT(load->GetWorldSpaceOriginPos(), IsNear(Room().Space().CellToWorld(saved.PositionInRoom)));
  EXPECT_GT(load->GetNode().SiblingIndex(), table->GetNode().SiblingIndex());
}

TEST_F(LadenTable, GoesBackFromARefusedSpot) {
  // Turned before the refused move, so that going back has to undo the orientation as well as the
  // position.
  Tap("BtnRotate");
  Grab();
  CarryTo(PointOf({60, 60, 0}) + Vec2(100, 250));
  Release();
  Screenshot("room-refused");
  // World x is 0 at the middle of the screen, so minus half the width is its left edge; the button
  // must not slip past it.
  EXPECT_GE(Find("BtnRotate").WorldBounds().min.x, -Screen::Size().x / 2);
  EXPECT_EQ(load->GetSelfGraphic()->GetColor().a, 0.5f);
  PutDown();
  EXPECT_EQ(Toast(), "这个位置无法放置");
  EXPECT_EQ(table->GetPositionInRoom(), home);
  EXPECT_EQ(LoadOffset(), offset);
  EXPECT_EQ(table->GetOrientation(), RoomItemOrientation::Normal);
  EXPECT_EQ(Room().dependencies.SupportOf(*load), table);
}

TEST_F(LadenTable, LeavesTheRoomAndTheSaveByTheReturnButton) {
  const std::string loadId = load->GetStickerIdConfig();
  // The handle turns false once the item is destroyed, which the raw pointer could not show.
  const Handle<RoomItem> watched = load;
  Tap("BtnRevert");
  Wait(0.5);
  EXPECT_FALSE(watched || Room().Find(loadId) || Progress().stickerId2StickerInfoDic.contains(loadId));
  EXPECT_FALSE(Room().grid.HoldsItem(home));
  // The table and its load both go back, so the index falls from 14 to 12, while maxProgress keeps
  // the highest share reached, 14 of the whole box.
  EXPECT_FLOAT_EQ(Progress().maxProgress, 14.f / Config().StickersInBox.size());
  EXPECT_EQ(Progress().nextGenerateRoomItemIndex, 12);
}

TEST_F(LadenTable, PansTheRoomFromTheEdgeOfTheView) {
  Pinch(Screen::Size() / 2.f, 200, 900);
  // Read after the pinch, which may move the room by itself; what follows then measures the pan
  // alone.
  const float before = Find("Room").Position().x;
  Grab();
  CarryTo({Screen::Size().x - 2, 1400});
  // The finger rests 2 pixels from the right edge, and the room must keep sliding left without any
  // further movement.
  Wait(0.2);
  EXPECT_LT(Find("Room").Position().x, before - 100);
  EXPECT_LE(load->GetNode().Position().x, Find("MagnifierBoundary").WorldBounds().Max().x + 0.01f);
  Release();
  EXPECT_THAT(table->GetWorldSpaceOriginPos(), IsNear(Room().Space().CellToWorld(table->GetPositionInRoom())));
}

TEST_F(LadenTable, IsLetGoByAReleaseFarOutsideTheWindow) {
  Grab();
  CarryTo({-1100, 1400});
  Release();
  EXPECT_TRUE(TryFind("BtnRotate"));
  PutDown();
  EXPECT_FALSE(Level().IsDuringEditMode());
}

TEST_F(RoomTest, TheSettingsOpenOverTheRoom) {
  OpenUnpacked(0);
  Tap("Button_SettingButton");
  const auto* settings = Panels::Get(QuilloryUI::Screens::Setting);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->data.FromUIType, "GameMainMode2Panel");
}

TEST_F(RoomTest, ARefusedItemFliesBackIntoTheBoxAndComesOutAgain) {
  OpenUnpacked(2);
  Tap("btnGenerateNewRoomItem");
  const std::string id = Held().GetStickerIdConfig();
  // A second tap on the box while its item is still in hand must not use up another one: after
  // PutDown the index is still 2 and the same item comes out next.
  Tap("btnGenerateNewRoomItem");
  Wait(0.3);
  Screenshot("room-new-item");
  PutDown();
  EXPECT_EQ(Find<SkeletonGraphic>("BtnNewRoomItemBoxAnim").CurrentAnimation(), "huishou");
  EXPECT_EQ(Progress().nextGenerateRoomItemIndex, 2);
  Tap("btnGenerateNewRoomItem");
  EXPECT_EQ(Held().GetStickerIdConfig(), id);
}

// As after a content update that put a new item at the head of the box, or a damaged save.
TEST_F(RoomTest, ABoxWhoseCountLagsTheRoomHandsOutOnlyWhatIsNotInIt) {
  SkipAhead(roomId, 3);
  Progress().nextGenerateRoomItemIndex = 0;
  Open(roomId);
  Tap("btnGenerateNewRoomItem");
  // Items 0 to 2 are in the room already, so from index 0 the box has to pass over all three and
  // hand out the one at 3.
  EXPECT_EQ(Held().GetStickerIdConfig(), Config().StickersInBox[3]);
  PutDown();
  Finish();
  EXPECT_EQ(Progress().nextGenerateRoomItemIndex, std::ssize(Config().StickersInBox));
}

TEST_F(RoomTest, TheReturnButtonPutsItemsBackIntoTheBox) {
  OpenUnpacked(kWholeBox);
  ASSERT_TRUE(TryFind("BtnCompleteUnpack"));
  const std::string returned = Config().StickersInBox[1];
  TapItem(Item(returned));
  Wait(0.3);
  Screenshot("room-return-button");
  Tap("BtnRevert");
  Wait(0.5);
  EXPECT_FALSE(TryFind("BtnCompleteUnpack")) << "the room is not won without it";
  EXPECT_FALSE(Progress().stickerId2StickerInfoDic.contains(returned));
  EXPECT_EQ(Progress().nextGenerateRoomItemIndex, std::ssize(Config().StickersInBox) - 1);
  Tap("btnGenerateNewRoomItem");
  EXPECT_EQ(Held().GetStickerIdConfig(), returned);
  // Dragged to its reference cell, so that the item is placed and the room can be won with it.
  DragTo(ReferenceCellOfHeld());
  PutDown();
  Finish();
  EXPECT_THAT(RoomSave(roomId).Level().playerCompletedLevelProgressMode2Data.completedRoomItemInfos,
              Contains(Field(&CompletedRoomItemInfo::stickerId, returned)));
}

// With its last item out, the box shows itself empty until it is tapped and folds; an item sent back fills it again,
// whether it is the last one, sent back at once, or one that was placed before.
TEST_F(RoomTest, AnEmptiedBoxShowsWhatTheReturnButtonPutsBack) {
  for (const bool isTheLast : {true, false}) {
    OpenUnpacked(static_cast<int>(Config().StickersInBox.size()) - 1);
    SkeletonGraphic& box = Find<SkeletonGraphic>("BtnNewRoomItemBoxAnim");
    // The alpha of this bone tells whether the box looks full: 1 with contents, 0 when empty.
    const auto contentsShown = [&] { return box.FindBone("things")->alpha; };
    if (isTheLast) {
      Tap("btnGenerateNewRoomItem");
    } else {
      UnpackNext();
      Wait(1);
      ASSERT_EQ(contentsShown(), 0);
      TapItem(Item(Config().StickersInBox[1]));
    }
    Tap("BtnRevert");
    Wait(1);
    EXPECT_EQ(contentsShown(), 1) << isTheLast;
    EXPECT_EQ(box.CurrentAnimation(), "idle") << isTheLast;
    if (!isTheLast) Screenshot("room-box-refilled");
    // The second pass needs an untouched save and a new panel; box is looked up again inside the
    // loop because the old one does not outlive this.
    Restart();
    SkipTutorials();
  }
}

TEST_F(RoomTest, ATapOnAnotherItemTakesThatOneAndAPanTakesNone) {
  OpenUnpacked(kWholeBox);
  RoomItem& first = Item(Config().StickersInBox.front());
  RoomItem& last = Item(Config().StickersInBox.back());
  // A drag that starts on an item pans the room and must not pick the item up.
  Drag(PointOn(first), PointOn(first) + Vec2(40, 0));
  EXPECT_FALSE(Level().IsDuringEditMode());
  TapItem(first);
  TapItem(last);
  EXPECT_EQ(&Held(), &last);
  // Tapping the last item puts the first one down, which makes one placement; the last is still in
  // hand and not counted.
  EXPECT_EQ(RoomSave(roomId).Counters().sticker_placement, 1);
}

}  // namespace

TEST_F(RoomTest, AfterAResizeTheTutorialsFingerAndBubbleStayOnTheToolButton) {
  using GuideManager::CleanModeGuide;
  Save().completedCleanModeGuide = false;
  Open(roomId);
  WaitUntil([] { return InStep(CleanModeGuide, 1); });
  Wait(1);
  TapItem(*Mess(Trash).front());
  WaitUntil([] { return InStep(CleanModeGuide, 2); });
  Wait(1);
  const Node& gloves = Find("btnGloves");  // kept at the bottom edge, so it moves as the screen grows taller
  const Node& bubble = Find("RoleTalkController");
  const Vec3 bubbleFromGloves = bubble.Position() - gloves.Position();
  const Vec3 before = gloves.Position();

  Screen::SetWindowSize(kWindowSizes[0]);
  Frames();
  // Guards the checks below: had the button hardly moved, the finger and the bubble would pass
  // without following it.
  ASSERT_THAT(gloves.Position(), Not(IsNear(before, 50.f)));
  EXPECT_THAT(Find("fingerAnim").Position(), IsNear(gloves.Position()));
  EXPECT_THAT(bubble.Position() - gloves.Position(), IsNear(bubbleFromGloves));
  Screenshot("room-tutorial-after-resize");
  TapAt(CenterOf(gloves));
  WaitUntil([] { return InStep(CleanModeGuide, 3); }, 2);
}

TEST_F(RoomTest, AResizeLeavesTheFingerThatTheTutorialHidWhileTheItemIsCarriedHidden) {
  using GuideManager::UnpackModeGuide;
  ReachTheUnpackingDrag();
  const Vec3Int target{0, 35, 10};
  Grab();
  CarryTo(PointOf(target));
  // The item is over its target here, which is what hides the finger; without this check the one
  // after the resize would prove nothing.
  ASSERT_FALSE(TryFind("GuideFingerPanel"));

  Screen::SetWindowSize(kWindowSizes[2]);
  Frames();
  EXPECT_FALSE(TryFind("GuideFingerPanel"));
  // The resize may shift the target on the screen, so its point is worked out again before the
  // item is let go.
  CarryTo(PointOf(target));
  Release();
  EXPECT_TRUE(InStep(UnpackModeGuide, 3));
}
