/*
 * Works the decorate editor by taps, drags and pinches, and compares the stickers on screen, the
 * stored work and the drawn pixels. Edit stores a work and opens the editor on it; Stickers then
 * reads the open editor, while Stored loads the work from its file again. Setting one against the
 * other shows whether an edit was both made and kept. Stickers are listed in the order of drawing,
 * the lowest first.
 */
#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_save_storage.h"
#include "decorate/editor/decorate_main_panel.h"
#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/scene/screen.h"
#include "support/game_test.h"

using namespace DecorateMode;
using namespace QuilloryUI;

namespace {

using testing::ElementsAre;

// Stickers of the guide level. The first two lead the first sub-tab.
constexpr const char* kArmchair = "10055-6";
constexpr const char* kTable = "10055-7";
constexpr const char* kCat = "10055-10";

class DecorateTest : public GameTest {
 protected:
  // The library locks the stickers of unfinished levels, so without this Place would do nothing.
  DecorateTest() { Save().GetLevelData(10055).levelStatus = LevelStatus::Completed; }

  void OpenList() {
    Panels::Open<SelectDecorateModeSaveFilePanel>(UILayer::PopUp);
    Frames(2);
  }
  /// Opens the editor on a stored work.
  void Edit(std::vector<DecorateStickerInstance> stickers = {}) {
    DecorateSaveData work{.roomType = 1, .roomKey = 3, .stickers = std::move(stickers)};
    // The file must be there before the editor is asked to open the work by its id.
    DecorateSaveStorage::Save(&work);
    Save().decorateSaveIds.push_back(work.id);
    DecorateModeFlow::EnterEditor(work.id);
    Frames();
  }
  // Only finds stickers of the sub-tab being shown, which at the start holds the armchair and the
  // table.
  void Place(const std::string& id) { Tap("StickerInBoardContent/" + id); }
  /// In the room's units, while the view is not zoomed.
  void DragBy(Vec2 way) {
    way *= Find("RoomFrame").LocalScale().x;
    // The drag need not start on a sticker: it moves the selected one, or the view when none is
    // selected.
    const Vec2 start = CenterOf(Find("SceneAreaViewPort")) + Vec2(0, 300);
    Press(start);
    MoveTo(start + Vec2(0, 20), 0.01);  // past the threshold, from where it counts
    MoveTo(start + Vec2(0, 20) + way, 0.05);
    Release();
  }

  // Needs an open editor, and the reference ends with it. Copy what StickersToSave returns before
  // leaving or restarting.
  static PlacedStickers& Stickers() { return *Panels::Get<DecorateMainPanel>()->stickers; }
  // Still works after save and exit, because the flow remembers the work's id. Throws if the work
  // cannot be loaded.
  static DecorateSaveData Stored() { return DecorateSaveStorage::Load(DecorateModeFlow::CurrentSaveId()).value(); }
  static std::vector<std::string> DrawnIds() {
    std::vector<std::string> ids;
    // The views are named after their stickers, and their order as children is the order of
    // drawing.
    for (const Node* view : Find("StickerInSceneRoot").Children()) ids.push_back(view->Name());
    return ids;
  }
  static std::string Toast() { return Find<Text>("txtToastContent").GetText(); }
};

class RoomTypeTest : public DecorateTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, RoomTypeTest, testing::Values(1, 2, 3), testing::PrintToStringParamName());

TEST_P(RoomTypeTest, AWorkIsBegunEditedStoredAndReopened) {
  const int type = GetParam();
  const std::string suffix = "-" + std::to_string(type);
  OpenList();
  Tap("CreateNewArea");
  if (type == 1) ScreenshotEveryShape("decorate-types");
  Tap("btnType" + std::to_string(type));
  // Type 3 offers no choice of room, so its button leads straight to the editor, which then has no
  // button to change the background either.
  if (type != 3) {
    Tap("btnConfirm");
    Tap("Room1");
    Screenshot("decorate-backgrounds" + suffix);
    Tap("btnConfirm");
  }
  // The menus on the way must all have closed, leaving only the editor.
  ASSERT_EQ(Panels::AllOpen().size(), 1u);
  EXPECT_EQ(TryFind("btnChangeRoomBg") != nullptr, type != 3);
  for (const Node* background : Find("RoomBgRoot").Children()) {
    // World y grows upwards, so the top of the background has to stay below the bottom of the
    // buttons.
    EXPECT_LT(background->WorldBounds().Max().y, Find("TopBtnArea").WorldBounds().min.y);
  }

  Place(kArmchair);
  DragBy({-200, -250});
  for (const char* tool : {"btnZoomInSticker", "btnFlipSticker", "btnCopySticker"}) Tap(tool);
  // This moves the copy, which is selected as soon as it is made. The copy starts 20 to the right
  // of and 20 below the original at (-200, -250), so (380, 20) takes it from (-180, -270) to the
  // expected (200, -250). It keeps the scale of 1.1 and the flip.
  DragBy({380, 20});
  Place(kTable);
  DragBy({0, -330});
  // Screenshot returns pixels, so the cast gives both branches the type void.
  type == 1 ? ScreenshotEveryShape("decorate-editor") : void(Screenshot("decorate-editor" + suffix));
  if (type != 3) {
    Tap("btnChangeRoomBg");
    Tap("Room0");
    Tap("btnConfirm");
  }
  Tap("btnSaveAndExit");
  const DecorateSaveData stored = Stored();
  EXPECT_EQ(stored.roomKey, type == 1 ? 3 : type == 2 ? 40001 : 40005);
  ASSERT_EQ(stored.stickers.size(), 3u);
  EXPECT_THAT(Vec3(stored.stickers[1].posX, stored.stickers[1].posY, stored.stickers[1].scale),
              IsNear(Vec3(200, -250, 1.1f)));
  EXPECT_TRUE(stored.stickers[1].flipX);

  // After a restart the work can only come from its file.
  Restart();
  OpenList();
  Screenshot("decorate-list" + suffix);
  Tap("btnEdit");
  EXPECT_EQ(Stickers().StickersToSave(), stored.stickers);
}

TEST_F(DecorateTest, ThePreviewMatchesTheEditorAndIsDrawnOnlyAfterAChange) {
  Edit({{.stickerId = kArmchair, .posX = -200, .posY = -100, .scale = 1.5f}});
  const Rect room = Find("RoomBgRoot").Child(0).WorldBounds();
  const Pixels editor = Screenshot("decorate-one-sticker");
  // A point 120 above the sticker's own position, where the armchair is drawn. It is taken now
  // because the scene is gone after the exit.
  const Vec2 onArmchair = Find("StickerInSceneRoot").TransformPoint({-200, 20, 0});
  Tap("btnSaveAndExit");
  Frames(2);

  const std::string file = DataFolder() / DecorateSaveStorage::BuildPreviewPath(Stored().id);
  const Pixels preview = Pixels::LoadPng(file);
  // Turns the world point into a fraction of the room and then into pixels of the preview: a
  // quarter of the way across the room is a quarter of the way across the picture.
  const Color32 small = preview.At((onArmchair - room.min) / room.size * Vec2(preview.Size()));
  const Color32 large = editor.At(Screen::FromWorld({onArmchair, 0}) * Screen::PixelScale());
  // The two pictures have different sizes, so the colours need only be close.
  EXPECT_THAT(Vec3(small.r, small.g, small.b), IsNear(Vec3(large.r, large.g, large.b), 12));
  // Without this, two samples of the same bare background would pass as a match.
  EXPECT_GT(small.b, small.r + 30) << "the armchair is blue";

  // A tiny picture stands in for the preview. Opening the list must leave it alone, while saving
  // from the editor must draw the real one again, equal to the first.
  Pixels({5, 5}).SavePng(file);
  OpenList();
  EXPECT_EQ(Find<Image>("imgRoomPreview").GetSprite()->Size(), Vec2Int(5));
  Tap("btnEdit");
  Tap("btnSaveAndExit");
  Frames(2);
  EXPECT_EQ(Pixels::LoadPng(file), preview);

  Tap("btnDeleteSaveFile");
  Tap("btnConfirm");
  EXPECT_TRUE(Save().decorateSaveIds.empty() && !TryFind("btnEdit") && !Files::Exists(file));
}

TEST_F(DecorateTest, ATapSelectsEvenStraightAfterADragThatEndedAnywhere) {
  Edit({{.stickerId = kArmchair, .posX = -250}, {.stickerId = kCat, .posX = 250}});
  const Vec2 armchair = CenterOf(Stickers().ViewAt(0).GetNode());
  const Vec2 cat = CenterOf(Stickers().ViewAt(1).GetNode());
  TapAt(armchair);
  // The drag begins and ends on the cat, so a release taken for a tap would select it.
  Drag(cat + Vec2(0, 60), cat);
  EXPECT_EQ(Stickers().SelectedIndex(), 0) << "the end of a drag is no tap";
  EXPECT_EQ(TryFind("togShowAnim"), nullptr);

  // Released over the library, outside the scene. The drag must end there too, or it would swallow
  // the next tap.
  Drag(armchair, CenterOf(Find("Library")));
  TapAt(cat);
  EXPECT_EQ(Stickers().SelectedIndex(), 1);
  Tap("togShowAnim");
  EXPECT_EQ(FindPart<SkeletonGraphic>(Stickers().ViewAt(1).GetNode()).CurrentAnimation(), "idle");
  // Nothing lies 300 above the cat, so the tap clears the selection and the toolbar goes.
  TapAt(cat + Vec2(0, 300));
  EXPECT_EQ(TryFind("StickerToolBarArea"), nullptr);
}

TEST_F(DecorateTest, LayerCommandsPassOnlyWhatIsReallyInTheWay) {
  Edit({{.stickerId = kArmchair}, {.stickerId = kCat, .posX = 400}, {.stickerId = kTable, .posY = -150}});
  // The table overlaps the armchair from below and is drawn over it, so the tap lands above the
  // middle, where the armchair shows.
  TapAt(CenterOf(Stickers().ViewAt(0).GetNode()) + Vec2(0, 80));
  Tap("btnMoveDownSticker");
  EXPECT_EQ(Toast(), "下方没有被遮住的贴纸");
  Tap("btnMoveUpSticker");
  // One step up passes both others. The cat, 400 to the side, does not overlap and does not count
  // as a step; only the table was in the way.
  EXPECT_THAT(DrawnIds(), ElementsAre(kCat, kTable, kArmchair));
  Tap("btnPinSticker");
  EXPECT_EQ(Toast(), "已经在最上层了");
  Tap("btnMoveDownSticker");
  // Down again passes the table alone and stops above the cat.
  EXPECT_THAT(DrawnIds(), ElementsAre(kCat, kArmchair, kTable));
  Tap("btnPinSticker");
  Tap("btnDeleteSticker");
  EXPECT_THAT(DrawnIds(), ElementsAre(kCat, kTable));
}

TEST_F(DecorateTest, UndoingARandomRunOfEditsGivesTheStartAndRedoingItTheEnd) {
  Edit({{.stickerId = kCat}, {.stickerId = kTable, .posX = 60}});
  const auto start = Stickers().StickersToSave();
  for (int edit = 0; edit < 90; ++edit) {
    // With a sticker selected, numbers below 9 press a tool by its place in the toolbar, 9 places
    // an armchair and higher ones drag. With none selected an odd number places an armchair and an
    // even one taps the middle of the scene, since a drag would only move the view.
    const int choice = Random::Range(0, 12);
    if (!Stickers().Selected() || choice == 9) {
      choice % 2 ? Place(kArmchair) : TapAt(CenterOf(Find("SceneArea")));
    } else if (choice > 9) {
      DragBy({Random::Range(-60.f, 60.f), Random::Range(-60.f, 60.f)});
    } else if (const Node& tool = Find("StickerToolBarArea").Child(choice); tool.IsActive()) {
      Tap(tool);
    }
  }
  const auto end = Stickers().StickersToSave();
  const auto drawn = DrawnIds();
  // Makes sure that the run did more than select and move: it began with two stickers.
  ASSERT_GT(end.size(), 4u);

  while (Find<Button>("btnPrevStep").IsInteractable()) Tap("btnPrevStep");
  // The button stays usable as long as a step is left, so the history must reach back over the
  // whole run.
  EXPECT_EQ(Stickers().StickersToSave(), start);
  while (Find<Button>("btnNextStep").IsInteractable()) Tap("btnNextStep");
  EXPECT_EQ(Stickers().StickersToSave(), end);
  // The views are compared as well, because right data could still be drawn in the wrong order.
  EXPECT_EQ(DrawnIds(), drawn);
}

TEST_F(DecorateTest, UndoOrRedoByASecondFingerCancelsTheDragAndKeepsTheHistory) {
  const DecorateStickerInstance plain{.stickerId = kArmchair};
  DecorateStickerInstance edited = plain;
  edited.flipX = true;
  edited.scale = 1.1f;
  for (const char* button : {"btnNextStep", "btnPrevStep"}) {
    SCOPED_TRACE(button);
    Edit({plain});
    const Vec2 armchair = CenterOf(Stickers().ViewAt(0).GetNode());
    TapAt(armchair);
    Tap("btnFlipSticker");
    Tap("btnZoomInSticker");
    // Leaves the flip to undo and the zoom to redo, so that both buttons are usable during the
    // drag.
    Tap("btnPrevStep");
    // Stepping through the history clears the selection, and the drag needs a selected sticker.
    TapAt(armchair);

    Press(armchair);
    MoveTo(armchair + Vec2(150, -100));
    TapWithSecondFinger(button);
    // The first finger is still down. Neither this movement nor the release may move the sticker
    // or add a step.
    MoveTo(armchair + Vec2(250, -100));
    Release();
    EXPECT_EQ(Stickers().SelectedIndex(), -1);
    EXPECT_EQ(Vec2(Stickers().At(0).posX, Stickers().At(0).posY), Vec2(0)) << "the dragged sticker went back";

    while (Find<Button>("btnNextStep").IsInteractable()) Tap("btnNextStep");
    // A cancelled drag recorded as a new step would have discarded the zoom that was waiting to be
    // redone.
    EXPECT_THAT(Stickers().StickersToSave(), ElementsAre(edited)) << "both steps are still there to redo";
    while (Find<Button>("btnPrevStep").IsInteractable()) Tap("btnPrevStep");
    EXPECT_THAT(Stickers().StickersToSave(), ElementsAre(plain));
  }
}

TEST_F(DecorateTest, TheViewKeepsTheRoomInReachAndComesBackFromPhotoMode) {
  Edit();
  const Node& scene = Find("SceneArea");
  // Each pinch closes from 900 to 100, far past the limit, so the scale must stop at 0.5.
  for (int i = 0; i < 2; ++i) Pinch(CenterOf(scene), 900, 100);
  EXPECT_EQ(scene.LocalScale().x, 0.5f);
  for (int i = 0; i < 3; ++i) DragBy({-450, 0});
  // With nothing selected the drags moved the view, until the right edge of the room met the left
  // edge of the viewport.
  EXPECT_NEAR(Find("RoomBgRoot").Child(0).WorldBounds().Max().x, Find("SceneAreaViewPort").WorldBounds().min.x, 0.1);

  const Vec3 before = scene.Position();
  Tap("btnPhoto");
  EXPECT_THAT(scene.Position(), IsNear(Vec3(0)));
  // Zooming and dragging in photo mode must leave no trace in the view that comes back.
  Wheel(Screen::Size() / 2.f, 3);
  DragBy({40, 0});
  EXPECT_EQ(TryFind("Library"), nullptr);
  Screenshot("decorate-photo");
  TapAt({500, 300});
  EXPECT_THAT(scene.Position(), IsNear(before));
  Tap("btnSaveAndExit");
  EXPECT_EQ(Stored().viewScale, 0.5f);
}

TEST_F(DecorateTest, PausingOrQuittingStoresTheWorkAsSaveAndExitWouldAndAPauseStaysInTheEditor) {
  Edit({{.stickerId = kCat, .posX = 250}});
  const std::string id = DecorateModeFlow::CurrentSaveId();
  // Uses the id noted above, so it does not depend on the flow's current work after the restart.
  const auto stored = [&id] { return DecorateSaveStorage::Load(id).value(); };
  Place(kArmchair);
  DragBy({-200, -250});
  Tap("btnFlipSticker");
  Pinch(CenterOf(Find("SceneArea")), 300, 450);
  // Read before photo mode, which sets a view of its own that must not be stored.
  const float scale = Find("SceneArea").LocalScale().x;
  Tap("btnPhoto");
  Application::PauseChanged().Raise(true);
  EXPECT_EQ(stored().stickers, Stickers().StickersToSave());
  EXPECT_EQ(stored().viewScale, scale) << "the view from before photo mode, as save and exit keeps";
  Application::PauseChanged().Raise(false);
  EXPECT_EQ(TryFind("Library"), nullptr) << "still in photo mode";

  TapAt({500, 300});
  Place(kTable);
  const auto edited = Stickers().StickersToSave();
  ASSERT_EQ(edited.size(), 3u);
  // Quits without the save button, so the table placed since the pause can only have been stored
  // by quitting.
  Restart();
  EXPECT_EQ(stored().stickers, edited);
  EXPECT_EQ(stored().viewScale, scale);
  OpenList();
  Tap("btnEdit");
  EXPECT_EQ(Stickers().StickersToSave(), edited);
}

TEST_F(DecorateTest, TheLibraryLocksUnfinishedLevelsAndFiltersByMarks) {
  Edit();
  Node& locked = Find("StickerInBoardContent").Child(3);
  // Guards the premise: an unlocked entry here would make the next check meaningless.
  ASSERT_TRUE(FindPart<Node>(locked, "imgLocked").IsActive());
  Tap(locked);
  EXPECT_EQ(Stickers().Count(), 0);

  Place(kTable);
  Tap(std::string("StickerInBoardContent/") + kTable + "/togIsMarked");
  Tap("togShowMarked");
  EXPECT_THAT(Save().decorateMarkedStickerIds, ElementsAre(kTable));
  EXPECT_EQ(Find("StickerInBoardContent").ChildCount(), 1);
  // Only the marked sticker is listed, so the name is unique. Removing its mark must also remove
  // it from the filtered list at once.
  Tap("togIsMarked");
  EXPECT_EQ(Find("StickerInBoardContent").ChildCount(), 0);

  Tap("togShowMarked");
  for (const Node* tab : Find("TabContent").Children()) {
    Tap(*tab);
    Tap(Find("SubTabContent").Child(0));
    EXPECT_GT(Find("StickerInBoardContent").ChildCount(), 0);
  }
}

TEST_F(DecorateTest, TheLibraryGridIsCentredOnEveryShape) {
  Edit();
  for (const Vec2Int size : kWindowSizes) {
    Screen::SetWindowSize(size);
    Frames(2);
    SCOPED_TRACE(size.x);
    const Rect viewport = Find("SVStickerInBoardViewPort").WorldBounds();  // beside the scrollbar
    const Node& grid = Find("StickerInBoardContent");
    const Rect first = grid.Child(0).WorldBounds();
    float right = first.Max().x;
    for (const Node* cell : grid.Children()) {
      // Looks only at the cells level with the first one, so a last row that is not full does not
      // count.
      if (cell->WorldBounds().min.y == first.min.y) right = std::max(right, cell->WorldBounds().Max().x);
    }
    // The margins to the left and right of the full row may differ by rounding, but by no more
    // than 1.
    EXPECT_NEAR(first.min.x - viewport.min.x, viewport.Max().x - right, 1);
  }
  Screen::SetWindowSize(kWindowSizes[2]);
  Frames(2);
  Screenshot("decorate-library-3x4");
}

TEST_F(DecorateTest, AStickerThatTheTablesLackSurvivesEditing) {
  Edit({{.stickerId = "999-1"}, {.stickerId = kArmchair}, {.stickerId = kCat, .posX = 400}});
  // The unknown sticker has no view, so view 0 is the armchair although it is second in the work.
  TapAt(CenterOf(Stickers().ViewAt(0).GetNode()));
  Tap("btnDeleteSticker");
  Tap("btnSaveAndExit");
  // The unknown sticker keeps its place at 0, so the cat moves from third to second and is stored
  // with order 1.
  EXPECT_THAT(Stored().stickers,
              ElementsAre(DecorateStickerInstance{.stickerId = "999-1"},
                          DecorateStickerInstance{.stickerId = kCat, .posX = 400, .orderInLayer = 1}));
}

TEST_F(DecorateTest, WhenStoringFailsThePlayerIsToldAndKeepsTheEdits) {
  Edit();
  Place(kTable);
  Files::Move(DataFolder() / "0", DataFolder() / "away");
  // A file that has the folder's name keeps anything from being written under it, so the save has
  // to fail.
  Files::Write(DataFolder() / "0", "a file where the folder should be");
  Tap("btnSaveAndExit");
  EXPECT_THAT(Toast(), testing::HasSubstr("没能保存"));
  OpenList();
  Tap("CreateNewArea");
  Tap("btnType3");
  // Type 3 would begin a new work at once. That cannot be stored either, so the menu stays open
  // and the editor behind it still has its table.
  EXPECT_TRUE(TryFind("btnType3") && Stickers().Count() == 1);
}

TEST_F(DecorateTest, NewStickersAreAnnouncedOnce) {
  // The levels are completed before the list opens, which is when new stickers are announced.
  for (const int level : {3, 4, 5}) Save().GetLevelData(level).SetMaxLevelStatus(LevelStatus::Completed);
  OpenList();
  ScreenshotEveryShape("decorate-unlock");
  EXPECT_THAT(Find<Text>("txtDescribe").GetText(),
              testing::MatchesRegex("完成了新的白日梦章节，解锁了[5-9][0-9]张贴纸"));
  EXPECT_EQ(Find("SVContent").ChildCount(), 52 + 1);
  Tap("UnlockNewDecorateModeStickerPanel/btnClose");
  OpenList();
  // Only the list itself is open. A second announcement would make it two.
  EXPECT_EQ(Panels::AllOpen().size(), 1u);
}

}  // namespace
