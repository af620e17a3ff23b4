/*
 * Plays the guide level with simulated presses, drags and waits, and checks the slots, the tray,
 * the saved progress and the level's log. The difficulty decides what a wrong order leads to: Easy
 * lets it pass, Normal refuses a covered slot, and Hard accepts the drop but holds the full
 * section open. Restart followed by Open stands for quitting and coming back. The fixed waits let
 * pastes, flashes and returning stickers finish before the next step. Some later tests write
 * progress into the save themselves before they open the level.
 */
#include <algorithm>
#include <ranges>
#include <set>

#include "collage/collage_test.h"
#include "engine/audio/audio.h"
#include "engine/graphics/pixels.h"
#include "engine/input/event_system.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/panels/panels.h"
#include "engine/scene/screen.h"
#include "foundation/event_track_manager.h"
#include "foundation/quillory.h"
#include "ui/touch/hit_filters.h"

namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

/// The centres of a grid of `steps` × `steps` cells over the unit square.
std::vector<Vec2> Grid(int steps) {
  std::vector<Vec2> points;
  // The remainder is the column and the whole quotient the row. With 2 steps, i = 1 gives (0.75,
  // 0.25) and i = 2 gives (0.25, 0.75).
  for (int i = 0; i < steps * steps; ++i) points.push_back((Vec2(i % steps, i / steps) + 0.5f) / float(steps));
  return points;
}

class EveryDifficultyTest : public CollageTest, public testing::WithParamInterface<Difficulty> {};
INSTANTIATE_TEST_SUITE_P(, EveryDifficultyTest, testing::Values(Difficulty::Easy, Difficulty::Normal, Difficulty::Hard),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(EveryDifficultyTest, ALevelIsPlayedFromItsFirstSectionToItsLeaveButton) {
  JsonValue completion;
  // The log is taken from the event, because a win empties the one in the save.
  EventTrackManager::Captured().Register(Lifetime::WholeRun(),
                                         [&](const std::string& name, const JsonObject& properties) {
                                           if (name == "StickerEventCompleteLevel") completion = properties;
                                         });
  OpenIn(GetParam());
  EXPECT_TRUE(IsShown(kWindow));
  EXPECT_EQ(IsShown(kCurtains), GetParam() != Difficulty::Hard);

  FinishLevel();
  EXPECT_EQ(completion["level_id"], "1001-10055");
  EXPECT_EQ(completion["level_count"], 0);
  // The table is the last sticker of the first section, so its entry must be followed by the
  // section's closing entry and then by the first paste of the next section.
  EXPECT_THAT(completion["log"].ToString(),
              HasSubstr("place:10055-7|complete_section_10055_0_" + NameOf(GetParam()) + "|place:"));
  EXPECT_EQ(Save().GetLevelData(kLevel).levelStatus, LevelStatus::Completed);
  EXPECT_FALSE(Progress().HasProgress());
  EXPECT_TRUE(TryReach(WatchFinale()));
  EXPECT_EQ(Save().GetLevelLogData(kLevel).dayDream_timelength, 0) << "the clock stops at the win";
}

TEST_F(CollageTest, AStickerIsPulledInPeeledOnAndCelebrated) {
  OpenIn(Difficulty::Normal);
  ScreenshotEveryShape("collage-start");
  Press(Reach(Cell(kWindow).GetNode()));
  // The finger stops 50 to the side of the slot's centre and 120 below it, yet the sticker must
  // sit within 1 unit of its target: that is the pull.
  MoveTo(CenterOf(Slot(kWindow).GetNode()) + Vec2(50, -120));
  Wait(0.4);
  EXPECT_THAT(Find("DraggedStickerParent").Child(0).Position(),
              IsNear(Vec3(Slot(kWindow).GetSnapTargetWorldPos(), 0), 1));
  EXPECT_FALSE(IsShown(kRug)) << "the standard difficulty hides the silhouettes";
  Screenshot("collage-drag");
  Release();
  Wait(0.25);
  Screenshot("collage-peel");
  Wait(0.95);
  Screenshot("collage-stars");
  // The three waits since the release add up to 1.6 seconds, the pause that other tests make after
  // a paste.
  Wait(0.4);
  EXPECT_TRUE(IsPasted(kWindow) && IsShown(kRug));
}

TEST_F(CollageTest, ADropFarFromItsSlotOrOverTheTrayJustGoesBack) {
  OpenIn(Difficulty::Easy);
  Drop(kPlant, kWindow);
  Drag(Reach(Cell(kShelf).GetNode()), {Screen::Size().x / 2, 20});
  EXPECT_FALSE(Progress().HasProgress());
  EXPECT_EQ(TryFind("btnRevertAllWarningSticker"), nullptr);
  // Both stickers can be dropped again, which shows that the failed drags returned them to the
  // tray.
  DropAll({kPlant, kShelf});
  EXPECT_EQ(Progress().pastedStickerInfos.size(), 2u);
}

// A finger goes by a sticker's outline, not by its paint: between the curtains' drapes it lifts the curtains.
TEST_F(CollageTest, ATrayStickerIsLiftedFromAGapWithinItsOutline) {
  OpenIn(Difficulty::Easy);
  StickerSolo& curtains = Cell(kCurtains);
  const Vec2 gap = CenterOf(curtains.GetNode());
  // Makes sure that the point really is unpainted; on an opaque pixel the lift below would prove
  // nothing about the outline.
  ASSERT_FALSE(ButtonAlphaRaycastFilter::IsImagePixelOpaque(*curtains.GetNode().GetComponent<Image>(), gap));
  // The tint only makes the click areas visible in the screenshot.
  for (const auto& [id, cell] : Level().tray.ById())
    FindPart<Image>(cell->GetNode(), "stickerSoloClickArea").SetColor({0.55f, 0.48f, 0.79f, 0.5f});
  Screenshot("collage-tray-click-areas");
  Press(gap);
  MoveTo(gap + Vec2(0, 300));
  EXPECT_TRUE(curtains.IsDragging());
  Release();
}

TEST_F(CollageTest, TheStandardDifficultyRefusesACoveredSlotUntilTheRedStickersAreTakenBack) {
  std::vector<std::string> sounds;
  Audio::SoundPlayed().Register(Lifetime::WholeRun(), [&](const std::string& name) { sounds.push_back(name); });
  OpenIn(Difficulty::Normal);
  DropAll({kCurtains, kArmchair, kPlant});
  Wait(1.6);
  Drop(kWindow);
  // The curtains lie on the window and the armchair on the curtains, so both are in the way, while
  // the plant is not.
  EXPECT_FALSE(IsPasted(kWindow) || IsRed(kPlant));
  EXPECT_TRUE(IsRed(kCurtains) && IsRed(kArmchair));
  // One refusal makes one sound, although two stickers turn red.
  EXPECT_THAT(sounds, Contains("SoundEffect_StickerLayerWrong").Times(1));
  EXPECT_THAT(sounds, Contains("peel01").Times(2)) << "the fourth drag starts the sounds over";
  Wait(1);
  Screenshot("collage-refused");

  // A tap on a red sticker takes back that one alone, and the button takes the rest, so the log
  // has two entries with the armchair's first.
  TapSlot(kArmchair);
  Tap("btnRevertAllWarningSticker");
  EXPECT_THAT(LevelLog(), EndsWith("remove_red:[10055-6]|remove_red:[10055-2]|"));
  EXPECT_EQ(TryFind("btnRevertAllWarningSticker"), nullptr);
  Wait(1.5);
  DropAll({kWindow, kCurtains});
  // Curtains, armchair and plant took 0 to 2 and the refused window none. After the revert the
  // window takes 3 and the curtains 4.
  EXPECT_EQ(Slot(kCurtains).pasteOrder, 4) << "a revert gives no number back";
}

TEST_F(CollageTest, AStickerInTheWayFlashesRedWhateverItsColourAndKeepsItsLines) {
  OpenIn(Difficulty::Normal);
  Drop(kArmchair);  // which is blue
  Wait(3.6);        // for the stars of the paste to fly off
  const Node& armchair = Slot(kArmchair).GetNode();
  std::vector<Vec2> points;  // where the armchair is the sticker on top
  for (const Rect bounds = armchair.WorldBounds(); Vec2 share : Grid(60)) {
    const Vec2 point = Screen::FromWorld({bounds.min + bounds.size * share, 0});
    std::vector<Node*> hits = EventSystem::Raycast(point);
    // Hits on this node are left out, so that it cannot count as the sticker on top.
    std::erase_if(hits, [](const Node* node) { return node->Name() == "roomItemDragger"; });
    if (!hits.empty() && hits.front()->IsWithin(armchair)) points.push_back(point);
  }
  const auto at = [](const Pixels& picture, Vec2 point) {
    // The point is scaled from screen units to the picture's pixels. Alpha is set to full, so that
    // only red, green and blue are compared.
    const Color32 pixel = picture.At(point * Screen::PixelScale());
    return Color(pixel.r, pixel.g, pixel.b, 255) / 255.f;
  };
  const Pixels before = Screenshot("collage-blue-sticker");
  // The rug belongs under the armchair, so its drop is refused and the armchair flashes.
  Drop(kRug);
  ASSERT_TRUE(IsRed(kArmchair));
  Wait(1);  // the height of the flash
  const Pixels flash = Screenshot("collage-red-on-blue");

  const auto lightness = [](Color color) { return glm::dot(Vec3(color), Vec3(0.3f, 0.59f, 0.11f)); };
  int lines = 0;
  int blue = 0;
  int reddened = 0;
  for (const Vec2 point : points) {
    const Color was = at(before, point);
    const Color is = at(flash, point);
    // Dark points are taken for drawn lines. The flash may lighten them by less than 0.1, so a
    // line at 0.3 has to stay below 0.4.
    if (lightness(was) < 0.4f) {
      ++lines;
      EXPECT_LT(lightness(is), lightness(was) + 0.1f) << "a line at " << point.x << " " << point.y;
    }
    // Blue must lead red by 0.15: (0.3, 0.5, 0.8) counts, a grey does not. A dark blue point can
    // count both as a line and as blue.
    if (was.b < was.r + 0.15f) continue;
    ++blue;
    // Red has to lead the stronger of the other two by more than 0.3: (0.9, 0.4, 0.5) passes and
    // (0.7, 0.4, 0.5) does not.
    if (is.r > std::max(is.g, is.b) + 0.3f) ++reddened;
  }
  // Without these lower bounds the test would also pass with no points at all, since 0 reddened
  // equals 0 blue.
  EXPECT_GT(lines, 20);
  EXPECT_GT(blue, 50);
  EXPECT_EQ(reddened, blue);
}

TEST_F(CollageTest, TheChallengeHoldsAFullSectionOpenUntilItsOrderIsRight) {
  OpenIn(Difficulty::Hard);
  Tap("btnHint");
  Screenshot("collage-blueprint");
  FillFirstSectionWrongly();
  EXPECT_EQ(TryFind("HintArea"), nullptr) << "a drag puts the blueprint away";
  // The window was pasted after the curtains, so for now it lies above them, as dropped and not as
  // configured.
  EXPECT_GT(Slot(kWindow).GetNode().SiblingIndex(), Slot(kCurtains).GetNode().SiblingIndex());
  Wait(2);
  // All seven stickers are pasted and two seconds have gone by, but the wrong order keeps the
  // section from closing.
  EXPECT_EQ(Progress().lastSectionId, 1);
  EXPECT_TRUE(IsRed(kCurtains) && IsRed(kArmchair) && !IsRed(kWindow));

  Tap("btnRevertAllWarningSticker");
  Wait(1.5);
  FinishSection();
  EXPECT_EQ(Progress().lastSectionId, 2);
  // The window was pasted as number 1 and the curtains came back only after the table's 6, so
  // without new numbers they would be at least 6 apart.
  EXPECT_EQ(Slot(kCurtains).pasteOrder, Slot(kWindow).pasteOrder + 1) << "renumbered in the configured order";
}

TEST_F(CollageTest, ASelectedStickerIsTakenBackByItsButtonAndDeselectedByAnyOtherTap) {
  OpenIn(Difficulty::Normal);
  Drop(kArmchair);
  Wait(1.6);
  // Two ways to deselect are tried: a second tap on the sticker itself, and a tap on a slot that
  // is still empty.
  for (const Action& deselect :
       {Action([this] { TapSlot(kArmchair); }), Action([this] { TapAt(CenterOf(Slot(kShelf).GetNode())); })}) {
    TapSlot(kArmchair);
    ASSERT_NE(TryFind("btnRevertSticker"), nullptr);
    deselect();
    EXPECT_EQ(TryFind("btnRevertSticker"), nullptr);
  }
  TapSlot(kArmchair);
  Wait(0.3);
  Screenshot("collage-selected");
  Tap("btnRevertSticker");
  EXPECT_FALSE(IsPasted(kArmchair) || TryReach(Cell(kArmchair).GetNode())) << "it is still on its way";
  Wait(1.5);
  Drop(kArmchair);
  // The whole log is compared, so selecting and deselecting must leave no entry in it.
  EXPECT_EQ(LevelLog(), "place:10055-6|remove:10055-6|place:10055-6|");
}

TEST_F(CollageTest, RestartingEvenInMidPeelEmptiesTheSectionAndShowsItsSilhouettes) {
  OpenIn(Difficulty::Normal);
  DropAll({kWindow, kRug});
  // There is no wait after the drops, so the rug is still being pasted when the restart is asked
  // for.
  Tap("btnRestart");
  Tap("btnConfirm");
  EXPECT_FALSE(Progress().HasProgress());
  EXPECT_THAT(LevelLog(), EndsWith("replay_section|"));
  EXPECT_TRUE(IsShown(kWindow) && IsShown(kTable));
  FinishSection();
}

TEST_F(CollageTest, ACellWhoseDragIsCutShortByDisablingIsBackInTheTray) {
  OpenIn(Difficulty::Normal);
  HoldOver(kWindow, kWindow);
  Node& cell = Cell(kWindow).GetNode();
  cell.SetActive(false);
  cell.SetActive(true);
  // The finger is still over the right slot here. Had the drag outlived the disabling, this
  // release would paste the sticker.
  Release();
  EXPECT_FALSE(IsPasted(kWindow));
  EXPECT_TRUE(IsShown(kRug)) << "the silhouettes are back";
  EXPECT_TRUE(TryReach(cell));
  Drop(kWindow);
  EXPECT_TRUE(IsPasted(kWindow));
}

TEST_F(CollageTest, TheHintPointsAtTheLowestEmptySlotAndATwinThatIsLeft) {
  OpenIn(Difficulty::Easy);
  FinishSection();
  DropAll({"10055-8", "10055-9", kCat, "10055-11"});
  // The left cup goes into its twin's slot, and the log names the slot, 10055-13. That leaves slot
  // 10055-12 and the right cup, which the hint must mark.
  Drop(kLeftCup, kRightCup);
  EXPECT_THAT(LevelLog(), EndsWith("place:10055-13|"));
  Wait(1.6);
  Tap("btnHintASticker");
  Wait(0.5);
  Screenshot("collage-hint");
  const auto material = [] { return FindPart<Image>(Cell(kRightCup).GetNode()).GetMaterial(); };
  // A hinted cell shows by the material on its image, which has to be gone once the sticker is
  // pasted.
  EXPECT_NE(material(), nullptr);
  Drop(kRightCup, kLeftCup);
  EXPECT_EQ(material(), nullptr);
  EXPECT_TRUE(IsPasted(kLeftCup));
}

TEST_F(CollageTest, TheRoomPansAndZoomsWithinItsBounds) {
  OpenIn(Difficulty::Easy);
  const auto& zoom = Level().LevelConfig().MagnifierSettings;
  const Vec2 middle = CenterOf(Find("StickerInSceneItems"));
  for (int i = 0; i < 2; ++i) Pinch(middle, 100, 900);
  EXPECT_FLOAT_EQ(Level().camera.Zoom(), zoom.Max);

  for (int i = 0; i < 3; ++i) Drag(middle - Vec2(400, 0), middle + Vec2(400, 0));
  // World x is 0 at the middle of the screen, so this is the distance from the screen's left edge
  // to the picture's. On a screen 1920 wide, a picture that starts at -900 leaves 60.
  const float gap = Find("SelectedRoomBg").WorldBounds().min.x + Screen::Size().x / 2;
  EXPECT_NEAR(gap, Level().LevelConfig().Padding.X / zoom.Max, 0.04f * Find("SelectedRoomBg").WorldBounds().size.x);
  // A drop still has to find its slot while the room is zoomed in and moved aside.
  Drop(kPlant);
  EXPECT_TRUE(IsPasted(kPlant));

  for (int i = 0; i < 4; ++i) Wheel(middle, -3);
  EXPECT_FLOAT_EQ(Level().camera.Zoom(), zoom.Min);
  EXPECT_NEAR(Find("Room").Position().x, 0, 1);
}

TEST_F(CollageTest, AChangeOfDifficultyEmptiesTheSectionAndSwapsTheHint) {
  OpenIn(Difficulty::Normal);
  Drop(kWindow);
  Save().selectedDifficultyV2.Set(Difficulty::Hard);
  EXPECT_FALSE(IsPasted(kWindow) || IsShown(kRug) || TryFind("btnHintASticker"));
  EXPECT_THAT(LevelLog(), EndsWith("switch_difficulty:Normal_Hard|"));

  FillFirstSectionWrongly();
  // Easy lets the full section go, and Normal follows with no wait between. The second change must
  // neither stop the move nor cause another, which would show in the section number or as a
  // completed level.
  Save().selectedDifficultyV2.Set(Difficulty::Easy);
  Save().selectedDifficultyV2.Set(Difficulty::Normal);
  Wait(2);
  EXPECT_EQ(Progress().lastSectionId, 2) << "a full section moves on, once, when nothing holds it any longer";
  EXPECT_FALSE(IsRed(kCurtains) || Save().GetLevelData(kLevel).levelStatus == LevelStatus::Completed);
}

TEST_F(CollageTest, AChangeOfDifficultyThatWinsTheLevelIsTheLastToReachIt) {
  OpenIn(Difficulty::Hard);
  FinishSection();
  // Pasted backwards, the last section is full but in the wrong order, so Hard answers with red
  // stickers instead of the win.
  for (const std::string& id : Level().sections.GetCurrentSection().StickerIds | std::views::reverse) Drop(id);
  ASSERT_NE(TryFind("btnRevertAllWarningSticker"), nullptr);

  Save().selectedDifficultyV2.Set(Difficulty::Easy);
  EXPECT_EQ(Save().GetLevelData(kLevel).levelStatus, LevelStatus::Completed);
  // The level is already won, so this change must pass it by; a hint button would show that it
  // still listens.
  Save().selectedDifficultyV2.Set(Difficulty::Normal);
  EXPECT_EQ(TryFind("btnHintASticker"), nullptr);
  EXPECT_EQ(LevelLog(), "") << "the log of the next play starts empty";
}

TEST_F(CollageTest, ComingBackRestoresExactlyWhatWasThere) {
  OpenIn(Difficulty::Hard);
  FinishSection();
  Drop(kCat);
  // A cup in its twin's slot and a sticker pasted out of turn are what a restore could easily put
  // right by mistake.
  Drop(kLeftCup, kRightCup);
  Drop("10055-9");
  // Joins the saved progress, the visibility of each slot and the triggered cells into one string,
  // so that a difference in any of them fails the comparison.
  const auto describe = [] {
    std::string state = Json::Write(Progress());
    for (const Node* slot : Find("RoomItemRoot").Children()) state += slot->Name() + (slot->IsActive() ? "+" : "-");
    for (const auto& [id, cell] : Level().tray.ById()) state += cell->isTriggered ? id : "";
    return state;
  };
  const std::string before = describe();
  Restart();
  Open(kLevel);
  EXPECT_EQ(describe(), before);
}

TEST_F(CollageTest, QuittingBetweenTwoSectionsDoesNotLeaveTheLevelStuck) {
  OpenIn(Difficulty::Easy);
  FillFirstSectionWrongly();
  // The restart comes before the full section has moved on. The save therefore still names section
  // 1, and the reopened level has to close it by itself.
  Restart();
  ASSERT_EQ(Progress().lastSectionId, 1);
  Open(kLevel);
  Wait(2);
  Drop(kCat);
  EXPECT_THAT(LevelLog(), EndsWith("place:10055-7|complete_section_10055_0_Easy|place:10055-10|"));
}

// The save's repair mends what a content update does to the file before a level opens; a record that still cannot be
// played on, as one changed in memory, starts the level over rather than leave it stuck.
TEST_F(CollageTest, ProgressThatCannotBeFinishedStartsTheLevelOver) {
  // The record claims section 2 although the first section holds nothing but the window, so it
  // could never have come about by playing.
  Progress() = {
      .pastedStickerInfos = {{kWindow, kWindow, 0}}, .lastPlayedDifficulty = Difficulty::Normal, .lastSectionId = 2};
  OpenIn(Difficulty::Normal);
  EXPECT_EQ(Level().sections.currentSection, 1);
  EXPECT_FALSE(IsPasted(kWindow));
}

// What a newer build noted on the level's progress and on a paste stays through the pastes that rewrite the record.
TEST_F(CollageTest, ANewerBuildsNotesOnTheProgressLiveThroughNewPastes) {
  Progress() = {.pastedStickerInfos = {{.stickerId = kWindow,
                                        .fromStickerId = kWindow,
                                        .unknownKeys = {.members = {{"glow", 2}}}}},
                .unknownKeys = {.members = {{"streak", 3}}}};
  OpenIn(Difficulty::Easy);
  Drop(kCurtains);
  // The checks below read the file itself, so the save has to be written out first.
  PlayerDataManager::Flush();
  const std::string written =
      Files::Read(DataFolder() / PlayerDataManager::CurrentAccountFolder() / PlayerDataManager::kSaveFileName);
  // The exact text also fixes where unknown keys go: behind the known ones of the object they were
  // found in.
  EXPECT_THAT(written, HasSubstr(R"({"stickerId":"10055-1","fromStickerId":"10055-1","pasteOrder":0,"glow":2})"));
  EXPECT_THAT(written, HasSubstr(R"("fromStickerId":"10055-2")"));
  EXPECT_THAT(written, HasSubstr(R"("lastSectionId":1,"streak":3})"));
}

// Through the save file, as after a content update or a damaged byte: each odd paste costs that paste alone, the file
// as it was is kept, and the level can be played on to the win. Of two pastes for one slot or one sticker, the first
// is kept; a closed section keeps every slot filled.
TEST_F(CollageTest, AnOddPasteInTheSaveFileCostsOnlyItself) {
  using Pastes = std::vector<PastedStickerInfo>;
  // In a pair the slot comes first and the sticker that fills it second. The base is the whole
  // first section, each sticker in its own slot, and two stickers of the second section.
  Pastes base;
  for (const std::string& id : Quillory::TbLevel().Get(kLevel).SectionIds_Ref[0]->StickerIds) base.push_back({id, id});
  for (const char* id : {kCat, "10055-9"}) base.push_back({id, id});
  const Pastes withLeftCup = [&] {
    Pastes pastes = base;
    pastes.push_back({kLeftCup, kLeftCup});
    return pastes;
  }();
  const auto plus = [](Pastes pastes, const Pastes& more) {
    pastes.insert(pastes.end(), more.begin(), more.end());
    return pastes;
  };
  const auto saved = [](Pastes pastes, int section = 2) {
    return PlayerLevelProgressData{
        .pastedStickerInfos = std::move(pastes), .lastPlayedDifficulty = Difficulty::Easy, .lastSectionId = section};
  };
  // A case holds its name, the progress to save and the pastes that must be left. The last two
  // lack the first paste of the base, yet expect the full base, because a closed section gets its
  // slots filled again.
  const std::tuple<const char*, PlayerLevelProgressData, const Pastes&> cases[] = {
      {"an unknown sticker", saved(plus(base, {{"10055-999", "10055-999"}})), base},
      {"a sticker in a slot that is not its own", saved(plus(base, {{"10055-8", "10055-11"}})), base},
      {"a slot saved twice", saved(plus(withLeftCup, {{kLeftCup, kRightCup}})), withLeftCup},
      {"a sticker saved twice, even in its twin's slot", saved(plus(withLeftCup, {{kRightCup, kLeftCup}})),
       withLeftCup},
      {"a section below the first", saved(base, 0), base},
      {"a section past the last", saved(base, 99), base},
      {"an unknown sticker in a closed section",
       saved(plus(Pastes(base.begin() + 1, base.end()), {{kWindow, "10055-999"}})), base},
      {"a slot that the content added to a closed section", saved(Pastes(base.begin() + 1, base.end())), base},
  };
  // A left cup's slot filled by the right cup reads "10055-12<-10055-13". A set makes the order of
  // the pastes irrelevant and is sorted, as std::ranges::includes needs.
  const auto names = [](const Pastes& pastes) {
    std::set<std::string> names;
    for (const PastedStickerInfo& paste : pastes) names.insert(paste.stickerId + "<-" + paste.fromStickerId);
    return names;
  };
  for (const auto& [name, progress, kept] : cases) {
    SCOPED_TRACE(name);
    // Clears the status and the pastes that the case before left behind.
    Save().levelId2LevelDataDic.erase(kLevel);
    Save().selectedDifficultyV2.Set(Difficulty::Easy);
    Progress() = progress;
    PlayerDataManager::Flush();
    // Deleted after the odd record is written and before it is loaded, so that the count below
    // sees only what loading it kept.
    DeleteKeptCopies();
    Restart();
    EXPECT_EQ(names(Progress().pastedStickerInfos), names(kept));
    EXPECT_EQ(Progress().lastSectionId, 2);
    Frames();
    // A copy is kept only when something was dropped.
    EXPECT_THAT(KeptCopies("damaged"),
                testing::SizeIs(std::ranges::includes(names(kept), names(progress.pastedStickerInfos)) ? 0 : 1));

    Open(kLevel);
    EXPECT_EQ(Level().sections.currentSection, 2);
    for (const std::string& slot : kept | std::views::transform(&PastedStickerInfo::stickerId))
      EXPECT_TRUE(Level().slots.ById().contains(slot) && IsPasted(slot.c_str())) << slot;
    FinishLevel();
    EXPECT_EQ(Save().GetLevelData(kLevel).levelStatus, LevelStatus::Completed);
    // The won level must be closed before the next case replaces its progress.
    Panels::CloseAll();
  }
}

TEST_F(CollageTest, ClosingByAnyRouteEndsItsClockAndItsWaits) {
  OpenIn(Difficulty::Easy);
  FillFirstSectionWrongly();
  // The section is full but has not moved on yet, so the level is closed with that wait still
  // pending.
  Panels::CloseAll();
  const float played = Save().GetLevelLogData(kLevel).dayDream_timelength;
  Wait(4);
  // Shows that the clock ran at all; a clock stuck at 0 would also pass the next check.
  EXPECT_GT(played, 3);
  EXPECT_EQ(Save().GetLevelLogData(kLevel).dayDream_timelength, played);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(CollageTest, ADropOrASecondPressBehindTheCurtainDoesNothing) {
  OpenIn(Difficulty::Easy);
  HoldOver(kWindow, kWindow);
  // Two fingers press the back button while the first press still holds the sticker over its slot.
  // The level must be left once, and the release a few frames later must paste nothing.
  for (const int finger : {1, 2}) Input::Feed::FingerDown(finger, CenterOf(Find("Button_GoBack")));
  for (const int finger : {1, 2}) Input::Feed::FingerUp(finger, CenterOf(Find("Button_GoBack")));
  Frames(3);
  Release();
  EXPECT_EQ(PlayerDataManager::selectedLevelId(), -1);
  EXPECT_FALSE(Progress().HasProgress());
}

}  // namespace
