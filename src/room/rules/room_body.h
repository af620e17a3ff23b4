#pragma once

#include <string>
#include <vector>

#include "engine/core/observable.h"
#include "room/rules/runtime_room_item_config.h"

/// An item of a room as the placement rules see it: a box of cells with rules on its faces, somewhere on the grid.
/// `RoomItem` adds the picture.
///
/// A composite item is a root without cells of its own, called virtual, and one body for each of its parts. The root
/// answers for the whole. Parts have no parts.
class RoomBody {
 public:
  RoomBody() = default;
  RoomBody(const RoomBody&) = delete;
  RoomBody& operator=(const RoomBody&) = delete;
  virtual ~RoomBody();

  /// Gives it its row, which must outlive it, and its shape in both orientations.
  void InitializeRuntimeRoomItemConfig(const cfg::mode2::StickerConfig& row);
  bool IsRuntimeInitialized() const { return _row != nullptr; }
  /// Makes it the root of these parts, in the order of its row's children.
  void AdoptParts(std::vector<RoomBody*> parts);
  /// Completes the shape once the parts have theirs.
  void DeferredInit();

  // What the table says

  const cfg::mode2::StickerConfig& Row() const { return *_row; }
  /// That of the composite item for a part, and otherwise its own.
  const cfg::mode2::StickerConfig& RootRow() const { return _row->ParentId_Ref ? *_row->ParentId_Ref : *_row; }
  const std::string& GetStickerIdConfig() const { return _row->StickerId; }
  const std::string& GetRootStickerIdConfig() const { return RootRow().StickerId; }
  std::string GetParentRoomItemConfig() const { return _row->ParentId.value_or(""); }
  bool GetIsChildItem() const { return !GetParentRoomItemConfig().empty(); }
  bool GetIsMoveableConfig() const { return RootRow().MetaData && RootRow().MetaData->IsMoveable; }
  /// A rug or a poster lies in the cells of the surface that it decorates.
  bool GetIsSurfaceDecorationConfig() const;
  Vec3Int GetItemSizeConfig() const { return _orientation2ConfigDic.front().ItemSize; }
  float GetItemPivotXConfig() const { return _orientation2ConfigDic.front().ItemPivot.x; }
  float GetItemPivotYConfig() const { return _orientation2ConfigDic.front().ItemPivot.y; }
  /// A part's cell, counted from that of its unflipped root. Throws when the root's row does not list it.
  Vec3Int ConfiguredOffset() const;

  // Parts

  RoomBody& Root() { return _parentRoomItem ? *_parentRoomItem : *this; }
  const RoomBody& Root() const { return _parentRoomItem ? *_parentRoomItem : *this; }
  const std::vector<RoomBody*>& GetChildRoomItems() const { return _childRoomItems; }
  bool GetIsVirtualItem() const { return !_childRoomItems.empty(); }

  // Where it is

  Vec3Int GetPositionInRoom() const { return _positionInRoom; }
  /// The parts of a root follow, to where its present orientation has them.
  void SetPositionInRoom(Vec3Int cell);
  RoomItemOrientation GetOrientation() const { return _roomItemOrigentation.Value(); }
  void SetOrientation(RoomItemOrientation orientation) { _roomItemOrigentation.Set(orientation); }
  /// False while it is held where it does not fit.
  bool GetIsPlaced() const { return _isPlaced.Value(); }
  void SetIsPlaced(bool isPlaced) { _isPlaced.Set(isPlaced); }
  bool GetIsInCorrectPosition() const { return Root()._isInCorrectPosition; }
  void SetIsInCorrectPosition(bool isCorrect) { _isInCorrectPosition = isCorrect; }
  /// Whether the level starts with it. The others come out of the box.
  bool GetOriginInRoom() const { return _originInRoom; }
  void SetOriginInRoom(bool originInRoom) { _originInRoom = originInRoom; }

  // Its shape in the present orientation

  Vec3Int GetItemSize() const { return Shape().ItemSize; }
  Vec3Int GetAABBSize() const { return Shape().AABBSize; }
  Vec2 GetVirtualItemPivot() const { return Shape().ItemPivot; }
  const auto& GetLocalSpacePos2RulesDic() const { return Shape().LocalSpacePos2RulesDic; }
  bool GetIsOverrideOriginalRules() const { return false; }
  AxisDirection GetPlaceableDirection() const;
  /// From its cell to where it shows: one step off the surface for a decoration, and nothing for other items.
  Vec3Int LiftOffSurface() const;

  const std::vector<Vec3Int>& GetLocalSpaceGridPositionsByDirection(AxisDirection face) const {
    return Shape().Direction2GridPositionsDic[face];
  }
  /// One part stands in for a composite item. Its cells, like those below, are counted from that part.
  const std::vector<Vec3Int>& GetEffectiveLocalGridPositionsByDirection(AxisDirection face) const;
  std::vector<Vec3Int> GetAllEffectiveLocalGridPositionsByDirection(AxisDirection face) const;
  const std::vector<Vec3Int>& GetLocalSpaceCornerGridPositionsByDirection(AxisDirection face) const;
  /// The corners of the resting face, in the room.
  std::vector<Vec3Int> PlaceableCornersGridPosition() const;

  bool MatchCondition(Vec3Int localCell, AxisDirection face, PlacementType type) const;
  RuleSet GetRoomSpaceGridRule(Vec3Int roomCell) const { return RulesAt(roomCell - _positionInRoom); }

 protected:
  Observable<RoomItemOrientation> _roomItemOrigentation;
  Observable<bool> _isPlaced{true};

 private:
  using FaceLists = RuntimeRoomItemConfig::FaceLists;

  const RuntimeRoomItemConfig& Shape() const { return _orientation2ConfigDic[static_cast<size_t>(GetOrientation())]; }
  /// Unflipped.
  Vec3Int CalculateAABBSize() const;
  RuleSet RulesAt(Vec3Int localCell) const;
  Vec3Int OffsetOf(const RoomBody& part) const;
  const std::vector<Vec3Int>& EffectiveList(FaceLists RuntimeRoomItemConfig::* lists, AxisDirection face) const;

  const cfg::mode2::StickerConfig* _row = nullptr;
  std::vector<RuntimeRoomItemConfig> _orientation2ConfigDic;  // by orientation
  RoomBody* _parentRoomItem = nullptr;
  std::vector<RoomBody*> _childRoomItems;
  Vec3Int _positionInRoom{0};
  bool _isInCorrectPosition = false;
  bool _originInRoom = false;
};
