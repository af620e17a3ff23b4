#pragma once

#include <span>

#include "engine/canvas/image.h"
#include "engine/core/task.h"
#include "room/room_item.h"
#include "room/room_save.h"
#include "room/rules/room_dependencies.h"
#include "room/rules/room_space.h"

/// What stands in the room of a level. It makes the items, keeps the grid and the dependencies in step with them, and
/// puts each at its place on the screen and in the draw order.
class RoomContents : public Object {
 public:
  /// `room` is the node that is panned and zoomed.
  RoomContents(const Object& owner, Node& room, const cfg::mode2::LevelMode2& level, Loader& loader);

  /// Shows the background and brings in the level's own items and those that the save has placed, one in each frame.
  Task<> Load();

  /// The root, which is in the map with its parts, but in neither the grid nor the dependencies.
  /// Throws when the id is unknown or is in the room already.
  RoomItem& GenerateNewRoomItem(RoomItemPreinitializeParams params, bool isPlaced);
  /// Takes an item out of the map and the dependencies, and disables it. Its node is left to the caller.
  void Release(RoomItem& item);
  /// The same for every part of an item that stands in the grid, which it leaves too. Returns the parts.
  std::vector<RoomItem*> TakeOut(RoomItem& item);

  const RoomItemMap& Items() const { return _roomItemId2RoomItemDic; }
  /// Null when it is not in the room.
  RoomItem* Find(const std::string& stickerId) const {
    return _roomItemId2RoomItemDic.contains(stickerId) ? _roomItemId2RoomItemDic.at(stickerId) : nullptr;
  }
  std::vector<RoomBody*> Bodies() const;
  /// The placed items that have a picture, from back to front and with their animations finished.
  std::vector<RoomItem*> SettledPictures();

  /// As the room is panned and zoomed now.
  RoomSpace Space() const { return {GetWorldSpaceOriginPos(), GridSize()}; }
  Vec3 GetRoomItemWorldPositionIfPlaced(const RoomItem& item, Vec3Int cell) const;
  void UpdateRoomItemWorldPositionAsPlaced(RoomItem& item) const;
  /// Off the grid, with its origin at that offset behind a pointer on the screen.
  static void UpdateRoomItemWorldPositionAsDragging(Vec2 pointer, Vec2 screenSpaceDraggedOffset, RoomItem& item);
  /// The middle of the ground that the items stand on.
  Vec2 GetWorldSpacePivotPosition(std::span<RoomItem* const> items) const;

  void RequestResort() { _need2ResortQueue = true; }
  /// Brings the draw order up to date, if that was requested.
  void ResortQueue();

  const cfg::mode2::LevelMode2& level;
  const RoomSave save;
  RoomGrid grid;
  RoomDependencies dependencies;
  Event<const PointerEventData&, RoomItem&> onItemClicked;

 private:
  float GridSize() const;
  Vec3 GetWorldSpaceOriginPos() const;
  void ShowBackground();
  std::vector<RoomItemPreinitializeParams> ItemsToLoad() const;
  void KeepOnlyStandingItems(std::vector<RoomItem*> restored);
  /// Puts the item into the grid, if it stands where it is by the rules of a drop.
  bool TrySettle(RoomItem& root);
  /// Null when it can be restored.
  const char* WhyNotRestorable(const PastedStickerMode2Info& placement) const;

  Node& _room;
  Loader& _resourceLoader;
  Image& ImgRoomBg;
  Node& RoomItemsRoot;
  const RoomItem& RoomItemPrefab;
  RoomItemMap _roomItemId2RoomItemDic;
  bool _need2ResortQueue = false;
};
