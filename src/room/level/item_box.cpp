/*
 * Shows the box and answers what is left in it. It keeps no count of its own but asks `Holds` for
 * the ids in the level's list each time, so an item taken out or sent back shows in the next
 * answer. The view goes from open to folded to the complete button, and `Refill` or a returning
 * item brings it back to looking filled.
 */
#include "room/level/item_box.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/tween/tweens.h"
#include "ui/animations.h"

ItemBox::ItemBox(RoomContents& room, Node& panel)
    : Object(PartOf{room}),
      BtnNewRoomItemBox(FindPart<Button>(panel, "btnGenerateNewRoomItem")),
      BtnCompleteUnpack(FindPart<Button>(panel, "BtnCompleteUnpack")),
      room_(room),
      BtnNewRoomItemBoxAnim(FindPart<SkeletonGraphic>(panel, "BtnNewRoomItemBoxAnim")),
      NewStickerGeneratePos(FindPart<Node>(panel, "NewStickerGeneratePos")),
      MisplacedItemFlyRoot(FindPart<Node>(panel, "MisplacedItemFlyRoot")) {}

int ItemBox::Remaining() const {
  return static_cast<int>(
      std::ranges::count_if(room_.level.StickersInBox, [this](const std::string& id) { return Holds(id); }));
}

// Follows the order of the level's list, so an item that came back is offered again before those
// listed after it. The box must not be empty.
const std::string& ItemBox::NextItemId() const {
  const auto& list = room_.level.StickersInBox;
  const auto next = std::ranges::find_if(list, [this](const std::string& id) { return Holds(id); });
  if (next == list.end()) throw std::logic_error("the box is empty");
  return *next;
}

// A count and not a position in the list: if only the first and third items are placed, it is 2.
void ItemBox::CountPlacedItems() const {
  room_.save.Progress().nextGenerateRoomItemIndex =
      static_cast<int>(std::ranges::count_if(room_.level.StickersInBox, [this](const std::string& id) {
        const RoomItem* item = room_.Find(id);
        return item && item->GetIsPlaced();
      }));
}

void ItemBox::Refill() {
  // `Fold` makes the button not interactable at once, so a box that is still folding counts as
  // closed here and is set up afresh below.
  const bool isOpen = BtnNewRoomItemBoxAnim.GetNode().IsActiveSelf() && BtnNewRoomItemBox.interactable;
  if (IsEmpty()) return;
  if (isOpen) {
    // Emptied but not yet folded, it shows itself empty, or is about to.
    const std::string_view shown = BtnNewRoomItemBoxAnim.CurrentAnimation();
    if (shown != "dianji2" && shown != "idle2") return;
    BtnNewRoomItemBoxAnim.Play("huishou2");
    BtnNewRoomItemBoxAnim.Queue("idle", true);
    return;
  }
  BtnCompleteUnpack.GetNode().SetActive(false);
  BtnNewRoomItemBoxAnim.GetNode().SetActive(true);
  BtnNewRoomItemBox.interactable = true;
  BtnNewRoomItemBoxAnim.Play("idle", true);
}

void ItemBox::InitializeView() {
  // A box that holds nothing from the start must not offer the win before the room is clean.
  if (IsEmpty() && room_.save.Progress().completedCleanMode) return ShowCompleteButton();
  BtnNewRoomItemBoxAnim.Play("idle", true);
}

void ItemBox::SetAside(bool isAside) {
  BtnNewRoomItemBox.GetNode().SetAnchoredPosition({0, isAside ? -1020 : -820});
  BtnNewRoomItemBox.GetNode().SetLocalScale(isAside ? 0.75f : 1);
}

Vec3Int ItemBox::StartCell() const {
  const RoomSpace space = room_.Space();
  return space.CellOnBasePlane(space.PointToRoom(NewStickerGeneratePos.Position()), Vec3(-1));
}

void ItemBox::PlayOpening() {
  // Relies on the item having been taken out already. Taking one of three leaves 2 and plays the
  // usual opening; taking the last leaves 0 and ends on the empty box.
  const bool isLast = Remaining() == 0;
  BtnNewRoomItemBoxAnim.Play(isLast ? "dianji2" : "dianji");
  BtnNewRoomItemBoxAnim.Queue(isLast ? "idle2" : "idle", true);
  Audio::PlaySound("SoudEffect_OpenBox");
}

void ItemBox::Fold() {
  BtnNewRoomItemBox.interactable = false;
  BtnNewRoomItemBoxAnim.Play("zhedie").OnComplete(this, [this] {
    if (!IsEmpty()) return;  // something came back while it folded
    ShowCompleteButton();
    BtnCompleteUnpack.GetNode().SetLocalScale(0);
    Utility::PopUpAnimation(BtnCompleteUnpack.GetNode());
  });
}

void ItemBox::ShowCompleteButton() {
  BtnNewRoomItemBoxAnim.GetNode().SetActive(false);
  BtnCompleteUnpack.GetNode().SetActive(true);
}

void ItemBox::RevertRoomItem2Box(RoomItem& item) {
  constexpr float kFlightSeconds = 0.6f;
  constexpr float kOpeningHeight = 0.2f;  // of the box's height, above its middle

  BtnNewRoomItemBox.SetEnabled(false);
  const Node& box = BtnNewRoomItemBox.GetNode();
  // Measured once, from the root, and used for each part, so the item keeps its shape in flight.
  // If the root must go down by 800, a part 30 above it also goes down by 800 and lands 30 above.
  const Vec3 flight = box.TransformPoint({0, box.Size().y * kOpeningHeight, 0}) - item.GetNode().Position();

  std::vector<RoomItem*> parts = room_.TakeOut(item);
  // They are moved to the new parent one after another, so they are sorted by their old sibling
  // order to keep which is drawn over which.
  std::ranges::sort(parts, {}, [](const RoomItem* part) { return part->GetNode().SiblingIndex(); });
  for (RoomItem* part : parts) {
    Node& node = part->GetNode();
    node.SetParent(MisplacedItemFlyRoot);
    Tweens::Move(node, node.Position() + flight, kFlightSeconds)
        .SetEase(Easings::InQuad)
        .OnComplete([this, part, isRoot = part == &item] {
          if (isRoot) {
            BtnNewRoomItemBox.SetEnabled(true);
            // The item is out of the room by now and counts as held again, so 1 means that the box
            // was empty before it came.
            BtnNewRoomItemBoxAnim.Play(Remaining() == 1 ? "huishou2" : "huishou");
            BtnNewRoomItemBoxAnim.Queue("idle", true);
          }
          // Raised for each part, not only the root, and before the node that the id is read from
          // is destroyed.
          onArrived.Raise(part->GetStickerIdConfig());
          part->GetNode().Destroy();
        });
  }
}
