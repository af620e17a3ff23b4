#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/widgets/button.h"
#include "room/level/room_contents.h"

/// The cardboard box. It hands out the level's items in turn, takes back what is sent to it, and when it is empty folds
/// up to make way for the complete button. It holds every item of the level's box list that is neither in the room nor
/// in hand, so an item that leaves the room, or that a save could not put back, is in it again.
class ItemBox : public Object {
 public:
  ItemBox(RoomContents& room, Node& panel);

  /// Shows the box, or the complete button when the save has emptied it.
  void InitializeView();
  /// Smaller and lower, below the tools.
  void SetAside(bool isAside);

  bool IsEmpty() const { return Remaining() == 0; }
  /// The first that it holds, in the order of the list. Throws when it is empty.
  const std::string& NextItemId() const;
  /// The saved count of items taken out and placed follows the room, and is never read back.
  void CountPlacedItems() const;
  /// Unfolds an empty box again, or shows it full again, when items have come back to it.
  void Refill();
  /// The cell at which a new item shows just above the box.
  Vec3Int StartCell() const;
  /// Just after an item has been taken out.
  void PlayOpening();
  void Fold();

  /// Takes the item out of the room with all its parts, flies it into the box and destroys it.
  void RevertRoomItem2Box(RoomItem& item);

  Button& BtnNewRoomItemBox;
  Button& BtnCompleteUnpack;
  /// With the id of each part that has flown in.
  Event<const std::string&> onArrived;

 private:
  int Remaining() const;
  bool Holds(const std::string& stickerId) const { return !room_.Find(stickerId); }
  void ShowCompleteButton();

  RoomContents& room_;
  SkeletonGraphic& BtnNewRoomItemBoxAnim;
  Node& NewStickerGeneratePos;
  Node& MisplacedItemFlyRoot;
};
