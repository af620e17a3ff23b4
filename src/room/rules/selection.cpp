/*
 * Remembers how a held item and its dependents stood, and moves or flips them together. Every move
 * works from the offsets stored at selection, never from the last position, so repeated moves and
 * flips add up no error.
 */
#include "room/rules/selection.h"

Vec3Int SelectedRoomItemInfo::GetRuntimeRoomSpacePositionDiff() const {
  const auto& selected = RoomItemSelectedSnapshot;
  // Mirrored only while the orientation differs from the stored one, so a second flip brings the
  // first offset back.
  if (RoomItem->GetOrientation() == selected.RoomItemOrientation) return selected.RoomSpaceLocalPosition;
  return Extensions::FlipAroundY(selected.RoomSpaceLocalPosition);
}

Selection::Selection(RoomBody& held, const RoomDependencies& dependencies) {
  RoomBody* support = dependencies.SupportOf(held);
  for (RoomBody* item : dependencies.GetRoomItemsWithDependency(held)) {
    const Vec3Int cell = item->GetPositionInRoom();
    members_.push_back(
        {item,
         {cell, item->GetOrientation(), item->GetIsInCorrectPosition(), cell - held.GetPositionInRoom(), support}});
  }
  Held().PasteTargetIfExisted = support;
}

void Selection::FlipSelectedItemsAroundY() {
  for (const auto& member : members_)
    member.RoomItem->SetOrientation(Extensions::FlipAroundY(member.RoomItem->GetOrientation()));
}

void Selection::MoveTo(Vec3Int cell, bool isPlaced, RoomBody* target) {
  for (const auto& member : members_) {
    // With the held item selected at (4,0,2) and another at (5,0,2), the offset is (1,0,0); a move
    // to (7,0,2) puts the other at (8,0,2).
    member.RoomItem->SetPositionInRoom(cell + member.GetRuntimeRoomSpacePositionDiff());
    member.RoomItem->SetIsPlaced(isPlaced);
  }
  Held().PasteTargetIfExisted = target;
}

void Selection::RestoreOrientationOfBeginDrag() {
  for (const auto& member : members_)
    member.RoomItem->SetOrientation(member.RoomItemBeginDragSnapshot.RoomItemOrientation);
}

void Selection::Restore() {
  for (const auto& member : members_) {
    // Orientations come back before `MoveTo`, which reads them to choose between plain and
    // mirrored offsets.
    member.RoomItem->SetOrientation(member.RoomItemSelectedSnapshot.RoomItemOrientation);
    member.RoomItem->SetIsInCorrectPosition(member.RoomItemSelectedSnapshot.IsInCorrectPosition);
  }
  const RoomItemSelectedSnapshot& held = Held().RoomItemSelectedSnapshot;
  MoveTo(held.PositionInRoom, true, held.ParentRoomItemOnSelected);
}
