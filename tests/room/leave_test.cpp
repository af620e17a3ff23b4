#include <map>
#include <numeric>
#include <regex>

#include "engine/assets/loader.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "foundation/asset_name.h"
#include "guides/guide_manager.h"
#include "room_test.h"

using namespace testing;
using namespace QuilloryUI;
using enum RoomItemRefTypeInLevel;

namespace {

class LeavingARoom : public RoomTest {
 protected:
  /// Everything about the room that must survive: each item's cell, orientation, support and place on the screen.
  static std::map<std::string, std::string> Arrangement() {
    std::map<std::string, std::string> items;
    for (const auto& [id, item] : Room().Items()) {
      const RoomBody* support = Room().dependencies.SupportOf(*item);
      items[id] = PrintToString(std::tuple(item->GetPositionInRoom(), static_cast<int>(item->GetOrientation()),
                                           support ? support->GetStickerIdConfig() : "",
                                           Vec2Int(glm::round(Vec2(item->GetNode().LocalPosition()) / 4.f))));
    }
    return items;
  }

  void ExpectRestored() {
    const auto before = Arrangement();
    Leave();
    Restart();
    Open(roomId);
    EXPECT_EQ(Arrangement(), before);
  }

  /// The room as the screen draws it, at the size of a cover.
  static Pixels RoomAsDrawn() {
    RenderTexture target({1290, 1824});
    Graphics::RenderTree(Find("Room"), Find("SelectedRoomBg").WorldBounds(), target);
    return target.ReadPixels();
  }
  /// The saved cover, of which a copy is left among the screens.
  Pixels Cover(std::string_view name) const {
    const std::string png = Files::Read(DataFolder() / AssetName::LevelCoverInSaveFile(roomId));
    std::filesystem::create_directories(BuildFolder() / "screens");
    Files::Write(BuildFolder() / "screens" / name, png);
    return Pixels::DecodePng(png, name);
  }

  /// The share of the pixels that are clearly different; all of them for pictures of two sizes.
  static float Mismatch(const Pixels& a, const Pixels& b) {
    if (a.Size() != b.Size()) return 1;
    const auto weighted = [](Color32 c) { return Vec4(c.r, c.g, c.b, 255) * (c.a / 255.f); };
    const auto differ = [&](Color32 x, Color32 y) { return x != y && glm::distance(weighted(x), weighted(y)) > 40; };
    const auto pixels = a.Data();
    return std::inner_product(pixels.begin(), pixels.end(), b.Data().begin(), 0.f, std::plus(), differ) / pixels.size();
  }

  /// A picture as a room left unfinished is drawn: grey, with a pink cast.
  static Pixels Pink(Pixels picture) {
    for (Color32& c : picture.Data()) {
      const Vec3 tinted = glm::mix(Vec3(0.299f * c.r + 0.587f * c.g + 0.114f * c.b), Vec3(0xFF, 0xD1, 0xEC), 0.4f);
      c = {std::uint8_t(tinted.r), std::uint8_t(tinted.g), std::uint8_t(tinted.b), c.a};
    }
    return picture;
  }

  static constexpr float kAnimatedShare = 0.001f;  // an animated item is drawn still

  cfg::mode2::LevelMode2& EditableConfig() const { return const_cast<cfg::mode2::LevelMode2&>(Config()); }
};

TEST_F(LeavingARoom, AtAnyStageKeepsItAsItWas) {
  Open(roomId);
  TapItem(*Mess(Trash).front());
  ExpectRestored();
  EXPECT_GT(Find<Image>("imgCleanProgress").FillAmount(), 0);

  Clean();
  ExpectRestored();
  EXPECT_EQ(Level().usingCleanTool().Value(), CleaningTool::None);

  // Up to the chair, whose back must stay on its flipped side.
  for (int i = 0; i < 3; ++i) UnpackNext();
  RoomItem& chair = Item(Config().StickersInBox[2]);
  ASSERT_TRUE(chair.GetIsVirtualItem());
  TapItem(chair);
  Tap("BtnRotate");
  PutDown();
  ASSERT_EQ(chair.GetOrientation(), RoomItemOrientation::FlipAroundY);
  ExpectRestored();

  Tap("btnGenerateNewRoomItem");
  const std::string inHand = Held().GetStickerIdConfig();
  Leave();
  Restart();
  Open(roomId);
  Tap("btnGenerateNewRoomItem");
  EXPECT_EQ(Held().GetStickerIdConfig(), inHand);
}

TEST_F(LeavingARoom, DrawsItsCoverPinkUntilItIsFinished) {
  OpenUnpacked(kWholeBox);
  TapItem(Item(Config().StickersInBox[2]));
  Tap("BtnRotate");
  PutDown();
  ASSERT_EQ(Item(Config().StickersInBox[2]).GetOrientation(), RoomItemOrientation::FlipAroundY);
  const Pixels expected = RoomAsDrawn();
  Pinch(Screen::Size() / 2.f, 200, 600);
  const EventCapture completions("EventCompleteUnpackLevel");
  Leave();
  EXPECT_THAT(completions.events, ElementsAre(ContainsRegex("is_current_completed=[Ff]alse.*event_repeat_in_level=1")));

  const Pixels unfinished = Cover("room-cover-pink.png");
  EXPECT_LT(Mismatch(unfinished, Pink(expected)), kAnimatedShare);
  EXPECT_GT(Mismatch(unfinished, expected), 0.05f);

  Restart();
  Open(roomId);
  Finish();
  Leave();
  EXPECT_LT(Mismatch(Cover("room-cover.png"), expected), kAnimatedShare);
  EXPECT_EQ(Progress().levelStatus, LevelStatus::Completed);
}

TEST_F(LeavingARoom, AfterAnAdjustmentKeepsTheFinishedRoomCurrent) {
  SkipAhead(roomId, kWholeBox);
  Open(roomId, OpenGameMainMode2PanelFrom::Adjustment);
  const EventCapture completions("EventComplete");
  const auto& finished = RoomSave(roomId).Level().playerCompletedLevelProgressMode2Data.completedRoomItemInfos;
  const auto entryOf = [&](const std::string& id) { return Contains(Field(&CompletedRoomItemInfo::stickerId, id)); };
  // What goes back into the box stays in the finished room until it is placed again.
  const std::string removed = Config().StickersInBox[1];
  TapItem(Item(removed));
  PutDown();
  ASSERT_THAT(finished, entryOf(removed));
  TapItem(Item(removed));
  Tap("BtnRevert");
  Wait(0.5);
  EXPECT_THAT(finished, entryOf(removed));
  EXPECT_FALSE(TryFind("BtnCompleteUnpack"));
  UnpackNext();
  EXPECT_THAT(finished, entryOf(removed));

  // It is still in hand when the player leaves.
  TapItem(Item(Config().StickersInBox.front()));
  DragTo({50, 0, 50});
  const Vec3 position = Held().GetNode().LocalPosition();
  Leave();
  EXPECT_THAT(finished, Contains(Field(&CompletedRoomItemInfo::position, IsNear(position))));
  EXPECT_THAT(completions.events, ElementsAre(HasSubstr("EventCompleteAdjustment")));
  EXPECT_EQ(RoomSave(roomId).Counters().unpackModeAdjustmentLogData.edit_mode, 4);
}

// A newer build may add keys inside a saved cell and inside a finished item's position. They stay there through the
// moves and the leave that write both again.
TEST_F(LeavingARoom, KeysOfANewerBuildInsideCellsAndPositionsLiveThroughAnAdjustment) {
  const std::string moved = Config().StickersInBox.front();
  SkipAhead(roomId, kWholeBox);
  Open(roomId, OpenGameMainMode2PanelFrom::Adjustment);
  TapItem(Item(moved));
  PutDown();
  Leave();
  PlayerDataManager::Flush();
  const std::string path = DataFolder() / PlayerDataManager::CurrentAccountFolder() / PlayerDataManager::kSaveFileName;
  const std::regex vector(R"re(("(PositionInRoom|position)":\{[^}]*)\})re");
  const std::string spoilt = std::regex_replace(Files::Read(path), vector, R"($1,"zW":7})");
  const auto count = [](const std::string& text, const std::string& pattern) {
    const std::regex what(pattern);
    return std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator());
  };
  ASSERT_GT(count(spoilt, R"("PositionInRoom":\{[^}]*"zW":7\})"), 0);
  ASSERT_GT(count(spoilt, R"("position":\{[^}]*"zW":7\})"), 0);
  Files::Write(path, spoilt);

  Restart();
  Open(roomId, OpenGameMainMode2PanelFrom::Adjustment);
  TapItem(Item(moved));
  DragTo({50, 0, 50});
  PutDown();
  Leave();
  PlayerDataManager::Flush();
  const std::string written = Files::Read(path);
  EXPECT_NE(written, spoilt);
  EXPECT_EQ(count(written, R"(\{"x":[^}]*,"zW":7\})"), count(spoilt, R"("zW":7)"));
  EXPECT_EQ(count(written, '"' + moved + R"(":\{"StickerId":"[^"]*","PositionInRoom":\{[^}]*"zW":7\})"), 1);
  EXPECT_THAT(KeptCopies("damaged"), IsEmpty());
}

// The rooms page and the clock must show one finished room, even when the adjustment left something in the box.
TEST_F(LeavingARoom, AfterAnAdjustmentWithTheBoxNotEmptyDrawsTheFinishedRoomThatIsKept) {
  SkipAhead(roomId, kWholeBox);
  Open(roomId, OpenGameMainMode2PanelFrom::Adjustment);
  TapItem(Item(Config().StickersInBox.front()));
  DragTo({50, 0, 50});
  PutDown();
  const Pixels finished = RoomAsDrawn();

  const std::string rug = Config().StickersInBox[1];
  TapItem(Item(rug));
  Tap("BtnRevert");
  Wait(0.5);
  ASSERT_FALSE(Room().Find(rug));
  Leave();
  EXPECT_FALSE(Progress().stickerId2StickerInfoDic.contains(rug));
  EXPECT_LT(Mismatch(Cover("room-cover-adjusted.png"), finished), kAnimatedShare);
  WaitFor("SelectGameModePanel");
  Wait(1);
  Screenshot("room-rooms-page-after-adjustment");
}

TEST_F(LeavingARoom, UnfinishedWithAnItemInHandSavesItWhereItIsDrawn) {
  OpenUnpacked(3);
  const std::string moved = Config().StickersInBox.front();
  TapItem(Item(moved));
  DragTo({14, 0, 3});
  Leave();
  EXPECT_EQ(Progress().stickerId2StickerInfoDic.at(moved).PositionInRoom, Vec3Int(14, 0, 3));
  Restart();
  Open(roomId);
  EXPECT_EQ(Item(moved).GetPositionInRoom(), Vec3Int(14, 0, 3));
}

TEST_F(LeavingARoom, ActsOnceWhateverComesAfter) {
  // Without a mess, the cleaning ends by itself while the curtain closes.
  std::erase_if(EditableConfig().InitialStickers,
                [](const auto& entry) { return RoleOf(*entry.StickerId_Ref) != Scene; });
  Progress().beginCleanMode = true;
  Open(roomId);
  Wait(1);
  const EventCapture completions("EventCompleteUnpackLevel");
  const Vec2 button = Reach(Find("Button_GoBack"));
  for (const int finger : {1, 2}) Input::Feed::FingerDown(finger, button);
  Frames(2);
  for (const int finger : {1, 2}) Input::Feed::FingerUp(finger, button);
  Frames(2);
  EXPECT_EQ(PlayerDataManager::selectedLevelId(), -1);
  // The curtain keeps fingers off the button, but a press can also be handed to it.
  Find<Button>("Button_GoBack").onClick.Raise();
  WaitUntil([] { return !TryFind("GameMainMode2Panel"); });
  EXPECT_TRUE(Progress().completedCleanMode);
  EXPECT_THAT(completions.events, SizeIs(1));
}

TEST_F(LeavingARoom, ByALogoutStopsItsClockAndItsTutorial) {
  Save().completedCleanModeGuide = false;
  Open(roomId);
  const PlayerLevelLogData& log = RoomSave(roomId).Counters();
  EXPECT_NEAR(log.cleanMode_timelength, 4.65, 0.2);
  Panels::CloseAll();
  const float played = log.cleanMode_timelength;
  Wait(2);
  EXPECT_EQ(log.cleanMode_timelength, played);
  EXPECT_EQ(log.unpackMode_timelength, 0);
  EXPECT_FALSE(GuideManager::InGuide(GuideManager::CleanModeGuide));
}

using OddRoom = LeavingARoom;

TEST_F(OddRoom, WithNothingToCleanOrUnpackCountsAsComplete) {
  std::erase_if(EditableConfig().InitialStickers,
                [](const auto& entry) { return RoleOf(*entry.StickerId_Ref) != Scene; });
  EditableConfig().StickersInBox.clear();
  Save().completedCleanModeGuide = Save().completedUnpackModeGuide = false;
  Open(roomId);
  EXPECT_TRUE(Progress().completedCleanMode);
  EXPECT_EQ(Progress().maxProgress, 1);
  EXPECT_FALSE(TryFind("BtnCompleteUnpack")) << "the box is still to be folded";
  EXPECT_EQ(Find("btnGenerateNewRoomItem").AnchoredPosition(), Vec2(0, -820));
  EXPECT_FALSE(Save().completedCleanModeGuide || Save().completedUnpackModeGuide) << "they wait for a room that suits";
  Finish();
  EXPECT_EQ(FindPart<Image>(Find("GameMainMode2Panel"), "imgUnPackProgress").FillAmount(), 1);
}

// A save from before a content update, or a damaged one: the box's count lags the room, one item is unknown, one lies
// outside the room, one inside another and one in the air. The room must still take every drop and be finished with
// every item.
TEST_F(OddRoom, PutsSavedItemsThatCannotStandBackIntoTheBox) {
  const auto& box = Config().StickersInBox;
  SkipAhead(roomId, 5);
  auto& placements = Progress().stickerId2StickerInfoDic;
  placements.Add("20001-999", {"20001-999", {5, 0, 5}});
  placements.at(box[0]).PositionInRoom = {4, -2'000'000'000, 4};
  placements.at(box[3]).PositionInRoom = placements.at(box[1]).PositionInRoom;
  placements.at(box[4]).PositionInRoom = {20, 20, 20};
  Progress().nextGenerateRoomItemIndex = 1;
  const LogCapture log;
  Open(roomId);
  EXPECT_THAT(log.lines, Contains(HasSubstr("is skipped")).Times(4));
  EXPECT_FALSE(Room().Find(box[0]) || Room().Find(box[3]) || Room().Find(box[4]));
  EXPECT_TRUE(Room().Find(box[1]) && Room().Find(box[2]));
  EXPECT_EQ(Progress().nextGenerateRoomItemIndex, 2);
  EXPECT_FALSE(Progress().stickerId2StickerInfoDic.contains(box[0]));

  Tap("btnGenerateNewRoomItem");
  EXPECT_EQ(Held().GetStickerIdConfig(), box[0]);
  DragTo(ReferenceCellOfHeld());
  PutDown();
  Tap("btnGenerateNewRoomItem");
  EXPECT_EQ(Held().GetStickerIdConfig(), box[3]);
  PutDown();
  Finish();
  for (const std::string& id : box) EXPECT_TRUE(Room().Find(id) && Item(id).GetIsPlaced()) << id;
}

// Through the save file, as after a content update or a damaged byte: each odd entry costs that entry alone, the file
// as it was is kept, and the room can be finished with every item of its box.
TEST_F(OddRoom, AnOddEntryInTheSaveFileCostsOnlyItself) {
  const std::vector<std::string> box = Config().StickersInBox;  // the tables are loaded again on each start
  using Placements = OrderedMap<std::string, PastedStickerMode2Info>;
  const std::vector<std::string> five(box.begin(), box.begin() + 5);
  const std::vector<std::string> lastFour(box.begin() + 1, box.begin() + 5);
  const std::tuple<const char*, void (*)(PlayerLevelProgressMode2Data&), std::vector<std::string>> cases[] = {
      {"an unknown item",
       [](auto& saved) { saved.stickerId2StickerInfoDic.Add("20001-999", {"20001-999", {5, 0, 5}}); }, five},
      {"a key that names another item, which is so saved twice",
       [](auto& saved) {
         Placements& placed = saved.stickerId2StickerInfoDic;
         const auto first = placed.begin()->second;
         placed.Add(Quillory::TbLevelMode2().Get(20001).StickersInBox[6], {first.StickerId, first.PositionInRoom});
       },
       five},
      {"a cell far outside",
       [](auto& saved) { saved.stickerId2StickerInfoDic.begin()->second.PositionInRoom = {4, -2'000'000'000, 4}; },
       lastFour},
      {"an index below the box", [](auto& saved) { saved.nextGenerateRoomItemIndex = -3; }, five},
      {"an index past the box", [](auto& saved) { saved.nextGenerateRoomItemIndex = 999; }, five},
  };
  for (const auto& [name, spoil, kept] : cases) {
    SCOPED_TRACE(name);
    Save().levelId2LevelDataDic.erase(roomId);
    SkipAhead(roomId, 5);
    spoil(Progress());
    PlayerDataManager::Flush();
    DeleteKeptCopies();
    const bool dropsOne = Progress().stickerId2StickerInfoDic.size() != 5 || kept.size() != 5;
    Restart();
    std::vector<std::string> loaded;
    for (const auto& [id, placed] : Progress().stickerId2StickerInfoDic) loaded.push_back(id);
    EXPECT_EQ(loaded, kept);
    Frames();
    EXPECT_THAT(KeptCopies("damaged"), SizeIs(dropsOne ? 1 : 0));

    Open(roomId);
    for (const std::string& id : kept) EXPECT_TRUE(Room().Find(id) && Item(id).GetIsPlaced()) << id;
    Finish();
    for (const std::string& id : box) EXPECT_TRUE(Room().Find(id) && Item(id).GetIsPlaced()) << id;
    Leave("Button_GameWin");
  }
}

// The cover was drawn when the room was left, with an item that the repair of the save then drops: the rooms page must
// not go on showing that item. A finished room is drawn again from the layout that it keeps, as the clock shows it; one
// in progress shows its first look as a room left unfinished until it is left again.
TEST_F(OddRoom, TheRoomsPageNeverShowsAPlacementThatTheRepairDropped) {
  const std::vector<std::string> box = Config().StickersInBox;  // the tables are loaded again on each start
  const auto shownCover = [this] {
    Panels::CloseAll();
    Screens::OpenSelectGameModeFromLogin(GameMode::Unpack);
    Wait(1);
    return Find<Image>("SelectLevelMode2Panel/Entrance1").GetSprite()->ReadPixels();
  };
  Loader loader;
  const Pixels locked = loader.Load<Texture>("lockedlevelcover", AssetName::LockedLevelCover(roomId))->ReadPixels();

  // In progress: the first item of the box is saved in a cell far outside.
  SkipAhead(roomId, 5);
  Progress().levelStatus = LevelStatus::PlayButNotCompleted;
  Open(roomId);
  Leave();
  Cover("room-cover-before-repair.png");
  Progress().stickerId2StickerInfoDic.at(box[0]).PositionInRoom = {4, -2'000'000'000, 4};
  PlayerDataManager::Save();
  PlayerDataManager::Flush();
  Restart();
  ASSERT_FALSE(Progress().stickerId2StickerInfoDic.contains(box[0]));
  const Pixels inProgress = shownCover();
  WaitUntil([] { return Toasts().empty(); });  // the notice of the repair is in front of the room
  Screenshot("room-rooms-page-after-repair");
  EXPECT_LT(Mismatch(inProgress, Pink(locked)), kAnimatedShare);
  EXPECT_GT(Mismatch(inProgress, locked), 0.05f) << "it looks as if it was never entered";

  // Finished: an item that the content renamed, in the placements and in the finished layout.
  Panels::CloseAll();
  SkipAhead(roomId, kWholeBox);
  Open(roomId);
  Item(box[0]).GetNode().SetActive(false);
  const Pixels withoutIt = RoomAsDrawn();
  Item(box[0]).GetNode().SetActive(true);
  Finish();
  Leave("Button_GameWin");
  const Pixels finishedWithIt = Cover("room-cover-finished-before-repair.png");
  auto& placements = Progress().stickerId2StickerInfoDic;
  PastedStickerMode2Info renamed = placements.at(box[0]);
  renamed.StickerId = "20001-999";
  placements.erase(box[0]);
  placements.Add(renamed.StickerId, renamed);
  for (auto& item : RoomSave(roomId).Level().playerCompletedLevelProgressMode2Data.completedRoomItemInfos) {
    if (item.stickerId == box[0]) item.stickerId = renamed.StickerId;
  }
  PlayerDataManager::Save();
  PlayerDataManager::Flush();
  Restart();
  const Pixels finished = shownCover();
  WaitUntil([] { return Toasts().empty(); });
  Screenshot("room-rooms-page-finished-after-repair");
  EXPECT_GT(Mismatch(finished, finishedWithIt), kAnimatedShare);
  EXPECT_LT(Mismatch(finished, withoutIt), kAnimatedShare);
  EXPECT_LT(Mismatch(Cover("room-cover-finished-after-repair.png"), withoutIt), kAnimatedShare) << "it is kept";
}

}  // namespace
