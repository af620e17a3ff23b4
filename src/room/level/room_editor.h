#pragma once

#include <optional>

#include "room/dragging_line_drawer.h"
#include "room/level/draggable_area.h"
#include "room/level/item_box.h"
#include "room/rules/drop_matcher.h"

class RoomItemSolo;
class StickerNameController;

/// The edit mode of the unpacking stage. While an item is held, a drag anywhere moves it with all that rests on it, and
/// two buttons flip it or take it out of the room. A tap puts it down, or sends it back when it does not fit.
class RoomEditor : public Object {
 public:
  RoomEditor(RoomContents& room, ItemBox& box, DraggableArea& area, Node& panel);

  /// Null outside the edit mode.
  RoomItem* HeldItem() const { return selection_ ? &RoomItem::Of(selection_->Held().RoomItem) : nullptr; }

  /// Does nothing for an item that cannot be moved, or while it or something on it is still animating.
  void EnterEditMode(RoomItem& roomItem, StickerOriginLocation stickerOriginLocation,
                     RoomItemSolo* fromRoomItemSolo = nullptr);
  void TryExitEditMode();
  /// Brings a held item that has nowhere to stand yet, such as a new one, wholly into view.
  void ShowHeldInView();
  /// Ends the edit of a new item by destroying it.
  void Discard();
  void RevertAllIncorrectPosStickers();

  /// Outlines four cells of the room.
  void DrawLine(std::span<const Vec3Int> cells, DraggingLineType lineType, bool guideMode);
  void HideLine(bool guideMode) { lines_.HideLine(guideMode); }
  /// Keeps the two buttons above the selection, and on the screen.
  void FollowSelection();

  /// Visits to a finished room keep counters of their own too.
  bool isAdjustment = false;
  RoomItemCallback revertRoomItemCallback;
  /// The held item presses against the edge of the view, and the room should move this way.
  std::function<void(Vec2)> magnifierMoveCallBack;
  /// The held item is too large for the view, and the room should zoom out by that factor about that world point, as
  /// far as it may.
  std::function<void(float, Vec2)> magnifierZoomCallBack;
  /// Items have been put down or taken out of the room.
  Event<> onRoomChanged;
  /// An edit has ended by a tap, well or badly.
  Event<> onEditEnded;
  Event<> onDragMatched;
  Event<> onDragEnded;

 private:
  void OnBeginDrag();
  void OnDragging(Vec2 position, Vec2 delta);
  void OnEndDrag();
  bool TrySnapToGuideTarget(Vec2 pointer);
  /// Where in the world the held item's origin would be, if it followed that pointer freely.
  Vec2 HeldOriginAt(Vec2 pointer) const;
  void MatchAt(Vec2 pointer);
  void RoomItemCanPlaceOnDragging(Vec3Int cell, RoomBody* target);
  void RoomItemCannotPlaceOnDragging(Vec3Int cell);
  void MoveSelection(Vec3Int cell, Placement placement);
  void UpdateRoomItemInCorrectPosition(RoomItem& item) const;
  /// Off the grid, while the room pans.
  void FollowPointerWithinBoundary();
  /// Moves a selection that stands nowhere into the part of the screen that the interface leaves free, zooming out
  /// first when it is too large for it. What cannot fit even then is centred there, so that the most of it shows.
  void BringIntoView();
  /// The rectangle that the pictures of the selection and the outline of the held item cover, in the world.
  Rect SelectionPicture() const;

  void ExitEditModeAsPasteSucc();
  void ExitEditModeAsRevert();
  void PutSelectionDown();
  void ClearFieldsOnExitEditMode();
  void Flip();
  void ReturnSelection();
  void PopOutOfRoom(std::span<RoomItem* const> items);

  std::vector<RoomItem*> SelectedItems() const;
  DropMatcher& Matcher();
  void ShowSelectionAtRest(bool bringIntoView = true);
  void Count(int PlayerLevelLogData::* counter, int UnpackModeAdjustmentLogData::* adjustmentCounter = nullptr) const;

  RoomContents& room_;
  ItemBox& box_;
  DraggableArea& area_;
  DraggingLineDrawer& lines_;
  StickerNameController& nameLabel_;
  Node& StickerBehaviourArea;
  Node& MagnifierBoundary;
  Node& ClearViewArea;
  std::optional<Selection> selection_;
  std::optional<DropMatcher> matcher_;
  Handle<Node> fromRoomItemSolo_;
};
