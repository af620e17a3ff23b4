#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/widgets/button.h"
#include "room/level/room_contents.h"

/// The cardboard box. It hands out the level's items in turn, takes back what is sent to it, and when it is empty folds
/// up to make way for the complete button. It moves on to the next item only when the last one has been placed.
class ItemBox : public Object {
 public:
  ItemBox(RoomContents& room, Node& panel);

  /// Shows the box, or the complete button when the save has emptied it.
  void InitializeView();
  /// Smaller and lower, below the tools.
  void SetAside(bool isAside);

  bool IsEmpty() const { return Remaining() <= 0; }
  const std::string& NextItemId() const {
    return room_.level.StickersInBox.at(room_.save.Progress().nextGenerateRoomItemIndex);
  }
  /// The cell at which a new item shows just above the box.
  Vec3Int StartCell() const;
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
  void ShowCompleteButton();

  RoomContents& room_;
  SkeletonGraphic& BtnNewRoomItemBoxAnim;
  Node& NewStickerGeneratePos;
  Node& MisplacedItemFlyRoot;
};
