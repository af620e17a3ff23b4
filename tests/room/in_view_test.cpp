#include "room_test.h"

using namespace testing;
using enum RoomItemRefTypeInLevel;

namespace {

/// What the panel draws over the room: the tray with the box and the progress bar, the buttons, and the name label.
constexpr std::string_view kInterface[] = {"StickerSoloSV", "SectionProgressBg",    "btnGenerateNewRoomItem", "btnHint",
                                           "Button_GoBack", "Button_SettingButton", "StickerNameController"};

/// The rectangle of the screen that the item's pictures and the outline of its cells cover, in world units.
Rect PictureOf(RoomItem& item) {
  std::vector<const Node*> drawn;
  for (const RoomItem* part : item.GetAllPartOfItem()) {
    if (part->GetSelfGraphic()) drawn.push_back(&part->GetNode());
  }
  for (const Node* side : Player::Find("DraggingLineDrawer").Children()) {
    if (side->IsActiveSelf()) drawn.push_back(side);
  }
  Rect picture = drawn.front()->WorldBounds();
  for (const Node* node : drawn) {
    const Rect bounds = node->WorldBounds();
    picture = Rect::FromCorners(glm::min(picture.min, bounds.min), glm::max(picture.Max(), bounds.Max()));
  }
  return picture;
}

/// Says what hides a part of the rectangle, or nothing when it is wholly in view.
std::string WhatHides(const Rect& picture) {
  const Rect screen = Rect::FromCorners(Vec2(Screen::ToWorld(Vec2(0))), Vec2(Screen::ToWorld(Screen::Size())));
  std::string hidden;
  if (glm::any(glm::lessThan(picture.min, screen.min)) || glm::any(glm::greaterThan(picture.Max(), screen.Max())))
    hidden += " the edge of the screen";
  for (const std::string_view name : kInterface) {
    const Node* node = Player::TryFind(fmt::format("GameMainMode2Panel/{}", name));
    if (node && node->WorldBounds().Overlaps(picture)) hidden += fmt::format(" {}", name);
  }
  return hidden;
}

/// Each room, at the narrowest and at the widest window.
class NarrowAndWide : public RoomTest, public WithParamInterface<std::tuple<int, int>> {};

TEST_P(NarrowAndWide, EveryItemComesOutOfTheBoxWhollyInView) {
  const auto [levelId, shape] = GetParam();
  roomId = levelId;
  Screen::SetWindowSize(kWindowSizes[shape]);
  Open(roomId);
  Clean();
  float largest = 0;
  for (const std::string& id : Config().StickersInBox) {
    Tap("btnGenerateNewRoomItem");
    Wait(0.3);  // the name label has dropped in
    ASSERT_EQ(Held().GetStickerIdConfig(), id);
    const Rect picture = PictureOf(Held());
    EXPECT_EQ(WhatHides(picture), "") << id << " " << cfg::TextOf(Held().Row().MetaData->Description_Ref) << " at "
                                      << PrintToString(picture.min) << " size " << PrintToString(picture.size);
    if (picture.size.x * picture.size.y > largest) {
      largest = picture.size.x * picture.size.y;
      Screenshot(fmt::format("room-{}-largest-out-{}", roomId, shape == 0 ? "9x21" : "3x4"));
    }
    DragTo(ReferenceCellOfHeld());
    PutDown();
  }
}

// The whole room shows every mess, and asked for while the room is zoomed in on a corner, the hint shows the player
// the one that it marks.
TEST_P(NarrowAndWide, TheHintShowsTheMessThatItMarks) {
  const auto [levelId, shape] = GetParam();
  roomId = levelId;
  Screen::SetWindowSize(kWindowSizes[shape]);
  Open(roomId);
  for (const auto kind : {Trash, Misplaced, Stain}) {
    for (RoomItem* item : Mess(kind)) EXPECT_EQ(WhatHides(PictureOf(*item)), "") << item->GetStickerIdConfig();
  }
  for (int hint = 0; hint < 3; ++hint) {
    for (int turn = 0; turn < 30; ++turn) Wheel(Screen::Size() * Vec2(0.1f, 0.25f), 1);
    Tap("btnHint");
    Wait(0.5);
    const Node& marker = Find("WarningItemInCleanModeAnim");
    const std::vector<RoomItem*> mess = Mess(Trash);
    const auto marked = std::ranges::find_if(mess, [&](const RoomItem* item) {
      return glm::distance(item->GetNode().Position(), marker.Position()) < 0.01f;
    });
    ASSERT_NE(marked, mess.end());
    EXPECT_EQ(WhatHides(PictureOf(**marked)), "") << (*marked)->GetStickerIdConfig();
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, NarrowAndWide, Combine(Values(20001, 20002, 20003), Values(0, 2)));

/// The bedroom at its narrowest, with its rug next in the box.
class BedroomRug : public RoomTest {
 protected:
  void OpenAtTheRug() {
    Screen::SetWindowSize(kWindowSizes[0]);
    const auto& box = Config().StickersInBox;
    OpenUnpacked(static_cast<int>(std::ranges::find(box, "20001-21") - box.begin()));
  }
  void ZoomIn() {
    for (int turn = 0; turn < 100 && Scale() < Config().MagnifierSettings.Max - 1e-3f; ++turn)
      Wheel(Screen::Size() / 2.f, 1);
  }
  static float Scale() { return Find("Room").LocalScale().x; }
  cfg::MagnifierSettings& Zoom() const { return const_cast<cfg::mode2::LevelMode2&>(Config()).MagnifierSettings; }
};

// Zoomed in further than the rug fits the view, the room zooms out as far as it needs and may, and what does not fit
// even then is centred.
TEST_F(BedroomRug, TooLargeForTheViewZoomsTheRoomOutOrIsCentred) {
  struct Case {
    float min;
    bool fits;
  };
  for (const auto [min, fits] : {Case{0.8f, true}, Case{3.8f, false}}) {
    Zoom().Min = min;
    Zoom().Max = 4;
    OpenAtTheRug();
    ZoomIn();
    ASSERT_FLOAT_EQ(Scale(), 4);
    Tap("btnGenerateNewRoomItem");
    Wait(0.3);
    const Rect picture = PictureOf(Held());
    if (fits) {
      EXPECT_EQ(WhatHides(picture), "");
      EXPECT_THAT(Scale(), AllOf(Lt(3), Ge(min)));
      Screenshot("room-rug-out-zoomed-out");
    } else {
      EXPECT_FLOAT_EQ(Scale(), min);
      const Rect view = Find("ClearViewArea").WorldBounds();
      EXPECT_NEAR(picture.Center().x, view.Center().x, Room().Space().GridSize());
      EXPECT_GE(picture.min.y, Find("SectionProgressBg").WorldBounds().Max().y);
    }
    Restart();
    SkipTutorials();
  }
}

// Let go over the tray, where it cannot stand, the rug comes back up into view until the edit ends, and so it does
// when it is flipped there.
TEST_F(BedroomRug, LeftWhereItCannotStandComesBackIntoView) {
  OpenAtTheRug();
  Tap("btnGenerateNewRoomItem");
  Grab();
  CarryTo(CenterOf(Find("SectionProgressBg")));
  Release();
  ASSERT_FALSE(Held().GetIsPlaced());
  EXPECT_EQ(WhatHides(PictureOf(Held())), "");
  Tap("BtnRotate");
  EXPECT_EQ(WhatHides(PictureOf(Held())), "");
}

// The tray and the name label keep to the edges of the window, and so move over the room as it changes shape.
TEST_F(BedroomRug, StaysInViewWhileTheWindowChangesShape) {
  OpenAtTheRug();
  Tap("btnGenerateNewRoomItem");
  for (const int shape : {2, 0, 2}) {
    Screen::SetWindowSize(kWindowSizes[shape]);
    Frames(2);
    EXPECT_EQ(WhatHides(PictureOf(Held())), "") << shape;
  }
}

}  // namespace
