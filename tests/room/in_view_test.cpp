#include "room_test.h"

using namespace testing;

namespace {

/// What the panel draws over the room: the tray with the box and the progress bar, the buttons, and the name label.
constexpr std::string_view kInterface[] = {"StickerSoloSV", "SectionProgressBg",    "btnGenerateNewRoomItem",
                                           "btnHint",       "Button_GoBack",        "Button_SettingButton",
                                           "StickerNameController"};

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

class EveryBoxItem : public RoomTest, public WithParamInterface<std::tuple<int, int>> {};

TEST_P(EveryBoxItem, ComesOutWhollyInView) {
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

INSTANTIATE_TEST_SUITE_P(Rooms, EveryBoxItem, Combine(Values(20001, 20002, 20003), Values(0, 2)));

}  // namespace
