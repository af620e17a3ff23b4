/*
 * Tests parts of a room apart from a full playthrough. The stamp test is plain arithmetic, the
 * shader test draws a dot through a material and reads the pixels back, and the rest drive an
 * opened GameMainMode2Panel with taps, drags and waits. Where a test needs a certain state, it
 * edits the save before the panel opens, so that the room starts from it. The tray tests share a
 * fixture that hangs the tray's layout under that panel and looks its cells up by sticker id.
 */
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"
#include "foundation/custom_shaders.h"
#include "guides/guide_manager.h"
#include "room/brush_effect.h"
#include "room_test.h"

using namespace testing;
using namespace QuilloryUI;

namespace {

TEST(BrushEffect, SpreadsItsStampsAlongAStep) {
  const Vec2 end{500, 20};
  for (const auto& [length, count] : {std::pair{0.2f, 0}, {7.4f, 1}, {7.5f, 1}, {22.5f, 3}, {400.f, 20}}) {
    const std::vector<Vec2> points = BrushEffect::StampPoints(end, {length, 0});
    ASSERT_THAT(points, SizeIs(count)) << length;
    if (count == 0) continue;
    // The end of the step gets a stamp, its start does not. For 22.5 the three stamps lie 7.5
    // apart, so the first is 15 before the end; for 400 the count is 20 and the gap widens to 20.
    EXPECT_THAT(points.front(), IsNear(end - Vec2(length - length / count, 0)));
    EXPECT_EQ(points.back(), end);
  }
}

TEST_F(RoomTest, TheShadersThatNoScreenUsesDoWhatTheyAreNamedFor) {
  Pixels dot({9, 9});
  // With a single lit pixel, a blur leaves the middle at its centre weight times 200: 200 / 25 = 8
  // for the mean, 200 * 70 / 256 = 54 for the Gaussian. The expected values are truncated
  // integers, hence the tolerance of 2.
  dot.At({4, 4}) = {255, 255, 255, 200};
  const Texture source(dot);
  const struct {
    const char* shader;
    const char* property;
    Vec4 value;
    int middleAlpha;
  } cases[] = {{CustomShaders::MeanBlur5x, "", Vec4(0), 200 / 25},
               {CustomShaders::GaussianBlur, "_Direction", {1, 0, 0, 0}, 200 * 70 / 256},
               {CustomShaders::AlphaPow, "_Power", Vec4(2), 200 * 200 / 255},
               {CustomShaders::Recolor, "_Color", {1, 0, 0, 0.5f}, 100}};
  for (const auto& [shader, property, value, middleAlpha] : cases) {
    Material material(CustomShaders::Get(shader));
    material.SetVector(property, value);
    RenderTexture target(source.Size());
    Graphics::Blit(source, target, &material);
    EXPECT_NEAR(target.ReadPixels().At({4, 4}).a, middleAlpha, 2) << shader;
  }
}

TEST_F(RoomTest, TheIntroKeepsFingersOffTheRoomAndPlaysOnce) {
  PlayerDataManager::selectedLevelId() = roomId;
  bool isReady = false;
  Panels::Open<GameMainMode2Panel>(UILayer::BelowBackground).PreLoadAsync([&] { isReady = true; });
  WaitUntil([&] { return isReady; });
  // This tap lands while the intro still runs, so the trash under it must not count as cleaned.
  TapAt(CenterOf(Mess(RoomItemRefTypeInLevel::Trash).front()->GetNode()));
  EXPECT_THAT(Progress().cleanModeCompletedItemIds, IsEmpty());
  Wait(2.6);
  Screenshot("room-intro");
  Wheel(Screen::Size() / 2.f, 3);
  EXPECT_EQ(Find("Room").LocalScale().x, 1) << "the tutorial's first target could leave the screen for good";
  Panels::CloseAll();
  Panels::Open<GameMainMode2Panel>(UILayer::BelowBackground).PreLoadAsync({});
  Wait(2);
  EXPECT_FALSE(TryFind("ComeOutAnimRoot"));
}

TEST_F(RoomTest, TheFailurePresentationSendsWrongItemsBack) {
  SkipAhead(roomId, 2);
  const std::string wrong = Config().StickersInBox[0];
  Progress().stickerId2StickerInfoDic.at(wrong).IsInCorrectPosition = false;
  Progress().inHintMode = true;
  Open(roomId);
  std::vector<RoomItem*> found;
  EXPECT_FALSE(Level().AllStickerPasteCorrectly(found));
  EXPECT_THAT(found, ElementsAre(&Item(wrong)));

  Panels::Get<GameMainMode2Panel>()->OnGameOver(false);
  Wait(2);
  Screenshot("room-failure");
  EXPECT_NE(Item(wrong).GetSelfGraphic()->GetColor(), kWhite);
  EXPECT_TRUE(GuideManager::InGuide(GuideManager::Mode2IncorrectRoomItemPosGuide));
  Tap("Button_GameOver");
  EXPECT_FALSE(GuideManager::InGuide(GuideManager::Mode2IncorrectRoomItemPosGuide));
  WaitFor("btnGenerateNewRoomItem");
  // The button removes the wrong item from the save, while the second item, which was placed
  // correctly, stays in the room.
  EXPECT_FALSE(Progress().stickerId2StickerInfoDic.contains(wrong));
  EXPECT_TRUE(Room().Find(Config().StickersInBox[1]));
  EXPECT_EQ(Find<CanvasGroup>("StickerSoloSV").alpha, 1);
}

class ItemTray : public RoomTest {
 protected:
  void SetUp() override {
    OpenUnpacked(1);
    auto& panel = *Panels::Get<GameMainMode2Panel>();
    panel.AttachItemTray(FindPart<CustomPasteSoloController>(Layouts::Load("roomlevel", "ItemTray", panel.GetNode())));
    Frames();
  }
  /// Null while it is hidden.
  Node* Cell(int index) const { return TryFind("Solo " + Config().StickersInBox[index]); }
};

TEST_F(ItemTray, HandsItemsToTheRoomAndTakesThemBack) {
  EXPECT_FALSE(Cell(0)) << "the save has it in the room";
  Tap(*Cell(1));
  EXPECT_EQ(Held().GetStickerIdConfig(), Config().StickersInBox[1]);
  EXPECT_FALSE(Cell(1));
  PutDown();
  ASSERT_TRUE(Cell(1)) << "it did not fit";

  const Vec2 start = Reach(*Cell(1));
  Drag(start, start + Vec2(40, 0));
  // A sideways drag of 40 that starts on the cell neither picks the item up nor places it.
  EXPECT_FALSE(Level().IsDuringEditMode() || Room().Find(Config().StickersInBox[1]));
  Drag(Reach(*Cell(1)), PointOf({24, 0, 28}), 2);
  EXPECT_FALSE(Cell(1));
  EXPECT_TRUE(Held().GetIsPlaced());
  Screenshot("room-item-tray");
  Tap("BtnRevert");
  Wait(0.5);
  EXPECT_TRUE(Cell(1));
}

TEST_F(ItemTray, PointsDownWhileNoCellIsInView) {
  EXPECT_FALSE(TryFind("ArrowDownAnim"));
  for (const int index : {1, 2}) {
    // A cell that cannot be reached is already out of view; the others are told that they
    // disappear before the arrow is worked out again.
    if (TryReach(*Cell(index))) FindPart<RoomItemSolo>(*Cell(index)).UpdateViewAsDisappear();
  }
  Find<CustomPasteSoloController>("ItemTray").UpdateDragArrow();
  EXPECT_TRUE(TryFind("ArrowDownAnim"));
  EXPECT_FALSE(TryFind("ArrowUpAnim"));
  Wheel(CenterOf(Find("ItemTray")), -3);
  EXPECT_FALSE(TryFind("ArrowDownAnim"));
}

}  // namespace
