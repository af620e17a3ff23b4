/*
 * Checks the pages where chapters, levels and rooms are chosen, along with the loading screens and
 * popups around them. A test first sets the save and the selected page, then opens the menus,
 * since a page takes its content from that state as it opens. A later change to the save therefore
 * needs another opening before it shows. After that the test taps entrances or buttons and reads
 * nodes, save fields and analytics events.
 */
#include "engine/core/time.h"
#include "engine/scene/screen.h"
#include "foundation/asset_name.h"
#include "menus/menu_test.h"
#include "menus/popups/new_mode2_level_unlocked_panel.h"
#include "menus/selection/special_chapters.h"
#include "support/hint_watch.h"

using namespace QuilloryUI;
using namespace PlayerDataManager;
using testing::ElementsAre;
using testing::MatchesRegex;

namespace {

class SelectionTest : public MenuTest {
 protected:
  // Chooses the chapter through the save, as the menus open on the one last selected there.
  void OpenChapter(int chapterId) {
    Save().lastSelectedDayDreamChapterId = chapterId;
    OpenMenus(GameMode::Level);
  }

  // Closes every panel first, so a test can open the menus repeatedly and still find just one
  // page.
  void OpenMenus(GameMode mode) {
    Panels::CloseAll();
    Screens::OpenSelectGameModeFromLogin(mode);
    Frames();
  }

  // Lists direct children only and keeps their order, which is what lets the tests check how
  // clouds, entrances and cover layers are stacked.
  static std::vector<std::string> NamesOfActiveChildren(const Node& node) {
    std::vector<std::string> names;
    for (const Node* child : node.Children()) {
      if (child->IsActive()) names.push_back(child->Name());
    }
    return names;
  }
};

TEST_F(SelectionTest, TheButtonsWalkEveryPageInOrderAndBack) {
  // Holds chapter id and zero-based page in the order of the tables. Every chapter is completed on
  // the way, as an uncompleted one can hold back the button to the next.
  std::vector<std::pair<int, int>> pages;
  for (const auto& chapter : Quillory::TbChapter().DataList()) {
    CompleteChapter(chapter.ChapterId);
    for (int page = 0; page < Extensions::GetPageCount(chapter); ++page) pages.emplace_back(chapter.ChapterId, page);
  }
  const auto shownPage = [] {
    return std::pair(SelectedDayDreamChapterId().Value(), SelectedDayDreamPageIndex().Value());
  };

  // Page 7 and chapter 4242 stand for a stale selection. The walk below must nevertheless begin at
  // the first page of the first chapter.
  SelectedDayDreamPageIndex().Set(7);
  OpenChapter(4242);
  EXPECT_TRUE(TryFind("ClickNextChapterGuideFinger") && !TryFind("Button_PreviousChapter"));
  for (const auto& page : pages) {
    ASSERT_EQ(shownPage(), page);
    // Picture names count pages from one, so page 0 of chapter 1001 becomes
    // chapter-1001-1-completed.
    Screenshot(fmt::format("chapter-{}-{}-completed", page.first, page.second + 1));
    if (page != pages.back()) Turn("Button_NextChapter");
  }
  EXPECT_FALSE(TryFind("Button_NextChapter") || TryFind("ClickNextChapterGuideFinger"));
  // Skips the last page, which is already showing. With pages A, B and C, the way back checks B
  // and then A.
  for (auto page = pages.rbegin() + 1; page != pages.rend(); ++page) {
    Turn("Button_PreviousChapter");
    ASSERT_EQ(shownPage(), *page);
  }
}

TEST_F(SelectionTest, APageIsDraggedAsFarAsItsCloudAndSlidesWithInputBlocked) {
  OpenChapter(1001);
  Node& page = Find("Chapter");
  const float cloudWidth = Find("Chapter/BgCloud").Size().x;
  const Vec2 onEntrance = CenterOf(Entrance(3));
  Drag(onEntrance, onEntrance + Vec2(700, 200));
  // The page may move by half of what the cloud has beyond the screen's width, or its edge would
  // come into view. A cloud 400 wider than the screen stops at 200, although the drag asks for
  // 700. The vertical part of the drag is ignored.
  const float dragged = (cloudWidth - Screen::Size().x) / 2;
  EXPECT_THAT(page.AnchoredPosition(), IsNear(Vec2(dragged, 0)));
  // The drag began on an entrance, and -1 shows that letting go did not count as a tap on it.
  EXPECT_EQ(selectedLevelId(), -1);

  // Counted before the turn, so the equal count at the end shows that nothing added for the slide
  // has stayed behind.
  const int siblings = page.Parent()->ChildCount();
  Tap("Button_NextChapter");
  // The node found at the start is the one that slides in. It begins more than a cloud's width to
  // the right and comes to rest at 0.
  EXPECT_GT(page.AnchoredPosition().x, cloudWidth);
  EXPECT_FALSE(TryReach(Find("Button_Back")));
  Wait(0.15);
  Screenshot("chapter-slide");
  Wait(0.4);
  EXPECT_EQ(page.AnchoredPosition().x, 0);
  EXPECT_EQ(page.Parent()->ChildCount(), siblings);
}

TEST_F(SelectionTest, CloudsLieBetweenTheEntrancesAndAnEmptySlotCannotBeEntered) {
  OpenChapter(1001);
  const std::string cloud = "FgCloudPrefab", slot = "LevelEntrancePrefab";
  EXPECT_THAT(NamesOfActiveChildren(Find("Levels")),
              ElementsAre(cloud, cloud, slot, cloud, slot, slot, cloud, cloud, slot, slot, slot));
  EXPECT_THAT(Vec2(Entrance(3).LocalPosition()), IsNear(Vec2(-265, 105)));
  Tap(Entrance(LevelEntrancePrefab::kEmptySlot));
  // A real entry blocks input at once, so a back button that can still be reached means that no
  // entry has begun.
  EXPECT_TRUE(TryReach(Find("Button_Back")));
}

TEST_F(SelectionTest, TheFirstChapterKeepsEveryHouseInsideTheScreenOnEveryShape) {
  constexpr double kWobbleSeconds = 1.5;  // the houses pop in one after another
  OpenChapter(1001);
  for (const Vec2Int size : kWindowSizes) {
    Screen::SetWindowSize(size);
    Wait(kWobbleSeconds);
    // World positions have their origin at the screen's centre. A screen 1000 wide therefore spans
    // -500 to 500.
    const Rect screen{-Screen::Size() / 2.f, Screen::Size()};
    for (const auto* entrance : Find("Levels").GetComponentsInChildren<LevelEntrancePrefab>()) {
      if (!entrance->GetNode().IsActive()) continue;
      const Rect house = FindPart<Node>(entrance->GetNode(), "imgBg").WorldBounds();
      // Two opposite corners are enough, as an upright rectangle lies inside another when both its
      // lowest and its highest corner do.
      EXPECT_TRUE(screen.Contains(house.min) && screen.Contains(house.Max()))
          << "entrance " << entrance->GetNode().SiblingIndex() << " of level " << entrance->LevelId() << " at "
          << size.x << "x" << size.y << " spans x " << house.min.x << " to " << house.Max().x << ", y " << house.min.y
          << " to " << house.Max().y;
    }
  }
  ScreenshotEveryShape("chapter-1001");
}

TEST_F(SelectionTest, ACompletedCoverKeepsItsAnimatedStickersBetweenItsLayers) {
  CompleteChapter(1001);
  OpenChapter(1001);
  std::string expected, shown;
  for (const auto* section : Quillory::TbLevel().Get(10055).SectionIds_Ref) {
    for (const auto* sticker : section->StickerIds_Ref) {
      // Joins neighbouring still stickers into one L and gives each animated one its own 1. Still,
      // still, animated, still yields L1L, while two animated ones in a row yield 11.
      if (sticker->HasAnimation || !expected.ends_with('L')) expected += sticker->HasAnimation ? '1' : 'L';
    }
  }
  for (const std::string& name : NamesOfActiveChildren(*Entrance(10055).Find("AnimRoot"))) shown += name.front();
  // Requiring L1L as well keeps the test from passing on a cover with no animated sticker between
  // two still layers.
  EXPECT_THAT(shown, testing::AllOf(testing::HasSubstr("L1L"), testing::StartsWith(expected)));
}

TEST_F(SelectionTest, AnEntranceReportsWhatItLeadsTo) {
  RecordEvents();
  Save().clockModeSettingData.selectedClockMode = ClockMode::Pomodoro;
  // A completed level leads to the clock instead of to play, so level 4 reports a clock event with
  // the pomodoro mode chosen above.
  Save().GetLevelData(4).levelStatus = LevelStatus::Completed;
  // Level 3 is entered twice to see its enter_count rise from 1 to 2.
  for (const int levelId : {3, 3, 4}) {
    OpenChapter(1001);
    Tap(Entrance(levelId));
    EXPECT_FALSE(TryReach(Find("Button_Back")));
  }
  EXPECT_THAT(events, ElementsAre(MatchesRegex("StickerEventEnterLevel .*1001-3, enter_count=1"),
                                  MatchesRegex("StickerEventEnterLevel .*1001-3, enter_count=2"),
                                  MatchesRegex("StickerEventEnterClock .*mode=pomodoro, level_id=1001-4")));
  // Level 4 was entered last, but the clock does not count as playing, so 3 remains.
  EXPECT_EQ(Save().lastPlayedLevelId, 3);
  WaitUntil(
      [] { return !TryFind("SelectGameModePanel") && !TryFind("SelectLevelPanel") && !TryFind("BehaviourMaskPanel"); });
}

TEST_F(SelectionTest, AGroupedLevelIsSelectedFirstAndReplayedWhenCompleted) {
  const auto& pages = Quillory::TbChapter().Get(kGatedChapterId).LevelGroupList;
  const std::vector<int> levelIds = Quillory::TbLevelGroup().Get(pages.back()[0].LevelGroupId).LevelIds;
  // Only the second level of the group is completed, so that entering it is a replay.
  Save().GetLevelData(levelIds[1]).levelStatus = LevelStatus::Completed;
  SelectedDayDreamPageIndex().Set(static_cast<int>(pages.size()) - 1);
  OpenChapter(kGatedChapterId);
  RecordEvents();
  EXPECT_FALSE(TryFind("btnEnter"));
  Node& first = Entrance(levelIds[0]);
  Node& second = Entrance(levelIds[1]);
  const int firstPlace = first.SiblingIndex();

  Tap(first);
  Wait(1);
  ScreenshotEveryShape("chapter-group");
  // The selected entrance moves in front of its neighbour. Selecting the other one must return it
  // to its old place and fade its glow to nothing.
  EXPECT_GT(first.SiblingIndex(), second.SiblingIndex());
  Tap(second);
  Wait(2);
  EXPECT_EQ(first.SiblingIndex(), firstPlace);
  EXPECT_EQ(FindPart<Image>(first, "imgGlow").GetColor().a, 0);
  EXPECT_TRUE(Find("btnEnter").IsWithin(second));

  Tap("btnEnter");
  // A replay reports no entry event with the tap, unlike the first entry into an uncompleted
  // level.
  EXPECT_TRUE(events.empty());
  WaitUntil([] { return Panels::Get(Screens::GameMain); });
  EXPECT_EQ(selectedLevelId(), levelIds[1]);
}

TEST_F(SelectionTest, TheGatedChapterEndsOnItsLastPageUntilItIsCompleted) {
  // Index 99 lies past the end, and the chapter must open on its last page instead.
  SelectedDayDreamPageIndex().Set(99);
  OpenChapter(kGatedChapterId);
  EXPECT_FALSE(TryFind("Button_NextChapter") || TryFind("ClickNextChapterGuideFinger"));
  CompleteChapter(kGatedChapterId);
  // Opened again because the page already on screen was built before the chapter was completed.
  OpenChapter(kGatedChapterId);
  EXPECT_TRUE(TryFind("Button_NextChapter") && TryFind("ClickNextChapterGuideFinger"));
}

TEST_F(SelectionTest, PhotoModeClearsTheScreenAndPutsEverythingBack) {
  OpenChapter(kGatedChapterId);
  // Looks the four nodes up afresh on each call, so the same list can be taken before, during and
  // after photo mode.
  const auto places = [] {
    return std::vector{CenterOf(Find("TopBtns")), CenterOf(Find("ChapterInfoArea")), CenterOf(Find("ChapterName")),
                       CenterOf(Find("btnPhotoMode"))};
  };
  const std::vector<Vec2> before = places();
  // Selects an entrance first, so that photo mode has an enter button to hide.
  Tap("Levels/LevelEntrancePrefab");
  Tap("btnPhotoMode");
  Node& exit = WaitFor("btnExitPhotoMode");
  ScreenshotEveryShape("chapter-photo-mode");
  EXPECT_FALSE(TryFind("btnEnter") || TryReach(Find("Levels/LevelEntrancePrefab")));
  for (const Vec2 place : places()) EXPECT_FALSE(Rect({0, 0}, Screen::Size()).Contains(place));

  Tap(exit);
  // Compared exactly, since even a small leftover offset would add up over repeated visits.
  EXPECT_EQ(places(), before);
  EXPECT_TRUE(TryReach(Find("Levels/LevelEntrancePrefab")) && !TryFind("btnExitPhotoMode"));
}

TEST_F(SelectionTest, TheLastChapterIsComingSoon) {
  RecordEvents();
  OpenChapter(kUpcomingChapterId);
  EXPECT_EQ(TextOf("txtAuthorName"), "预计 7 月 1 日更新");
  Wait(2.4);
  ScreenshotEveryShape("chapter-coming-soon");
  Tap("btnCommingSoon");
  EXPECT_TRUE(Panels::Get(Screens::Setting));
  EXPECT_THAT(events, ElementsAre(testing::StartsWith("StickerEventClickOfficialInfo")));
}

TEST_F(SelectionTest, ARoomKeepsItsFirstEntryTimeAndShowsItsSavedCover) {
  const int roomId = Quillory::TbChapterMode2().DataList().front().LevelIdList.front();
  OpenMenus(GameMode::Unpack);
  ScreenshotEveryShape("rooms-page");
  const std::int64_t before = Time::UnixMilliseconds();
  Tap("Entrance1");
  // A reference into the save, so the later checks see its current values. The first entry time is
  // copied beside it for comparison.
  const PlayerLevelData& room = Save().GetLevelData(roomId);
  const std::int64_t firstEntry = room.playerLevelLogData.timeStamp;
  EXPECT_GE(firstEntry, before);
  EXPECT_EQ(room.playerLevelProgressMode2Data.levelStatus, LevelStatus::PlayButNotCompleted);
  Wait(2);
  ScreenshotEveryShape("loading-day");

  OpenMenus(GameMode::Unpack);
  const Vec2Int lockedSize = Find<Image>("Entrance1").GetSprite()->Size();
  Tap("Entrance1");
  // The second entry raises the count to 2 but must keep the time of the first.
  EXPECT_EQ(room.playerLevelLogData.timeStamp, firstEntry);
  EXPECT_EQ(room.playerLevelLogData.enter_count, 2);

  // Stores a plain texture as the room's cover. Its size differs from the locked picture's, which
  // is how the test tells the two apart.
  SaveTex(AssetName::LevelCoverInSaveFile(roomId), Loader().Load<Texture>("kit", "white"));
  Save().GetLevelData(roomId).playerLevelProgressMode2Data.levelStatus = LevelStatus::Completed;
  OpenMenus(GameMode::Unpack);
  EXPECT_NE(Find<Image>("Entrance1").GetSprite()->Size(), lockedSize);
  EXPECT_FALSE(TryFind("Entrance1/imgTempLevelName"));
}

TEST_F(SelectionTest, TheLoadingHintKeepsClearOfTheRisingSceneOnEveryShape) {
  constexpr int kLevel = 3, kCompletedLevel = 4;
  const int room = Quillory::TbChapterMode2().DataList().front().LevelIdList.front();
  const struct {
    const char* name;
    bool isRoom;
    LevelStatus status;
  } ways[] = {
      {"night", false, LevelStatus::NeverPlay},
      {"night-clock", false, LevelStatus::Completed},
      {"day", true, LevelStatus::NeverPlay},
      {"day-clock", true, LevelStatus::Completed},
  };
  for (const auto& way : ways) {
    for (const Vec2Int size : HintWatch::kWindowSizes) {
      Screen::SetWindowSize(size);
      // Set anew on each pass, because entering a room changes its status and would turn the next
      // pass into another way.
      Save().GetLevelData(kCompletedLevel).levelStatus = LevelStatus::Completed;
      Save().GetLevelData(room).playerLevelProgressMode2Data.levelStatus = way.status;
      if (way.isRoom) {
        OpenMenus(GameMode::Unpack);
        Tap("Entrance1");
      } else {
        OpenChapter(1001);
        Tap(Entrance(way.status == LevelStatus::Completed ? kCompletedLevel : kLevel));
      }
      // Only two of the sizes have a picture name, and only the ways never played are pictured,
      // for example loading-night-9x21. Every combination is still measured.
      const char* shape = size == kWindowSizes[0] ? "9x21" : size == kWindowSizes[2] ? "3x4" : nullptr;
      const bool pictured = shape && way.status == LevelStatus::NeverPlay;
      const HintWatch watch(*this, way.isRoom ? "SelectLevelMode2Panel/Loading" : "SelectLevelPanel/Loading",
                            pictured ? fmt::format("loading-{}-{}", way.name, shape) : "");
      watch.ExpectClear(fmt::format("{} at {}x{}", way.name, size.x, size.y));
    }
  }
}

TEST_F(SelectionTest, TheChaptersOfRoomsTurnAndTheLastOneSeenIsShownAgain) {
  OpenMenus(GameMode::Unpack);
  EXPECT_FALSE(TryFind("Button_PreviousChapter") || TryFind("ClickNextChapterGuideFinger") || TryFind("Entrance4"));
  Turn("Button_NextChapter");
  // Opening the menus afresh must return to the second chapter, which shows that turning a page is
  // remembered.
  OpenMenus(GameMode::Unpack);
  EXPECT_EQ(TextOf("txtChapterTitle"), "第2个梦");
  Turn("Button_PreviousChapter");
  EXPECT_EQ(TextOf("txtChapterTitle"), "第1个梦");
}

TEST_F(SelectionTest, TheAnnouncementOfNewRoomsSwitchesTheMode) {
  OpenChapter(1001);
  Panels::Open<NewMode2LevelUnlockedPanel>(UILayer::PopUp);
  Wait(1.6);
  ScreenshotEveryShape("popup-new-rooms");
  Tap("btnLook");
  // The button has to replace the level page with the rooms, not lay them over it.
  EXPECT_TRUE(TryFind("SelectLevelMode2Panel") && !TryFind("SelectLevelPanel"));
  EXPECT_EQ(TextOf("SelectGameModePanel/txtChapterName"),
            cfg::TextOf(Quillory::TbChapterMode2().DataList().front().ChapterName_Ref));
}

}  // namespace
