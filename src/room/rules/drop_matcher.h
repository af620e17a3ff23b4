#pragma once

#include <functional>
#include <optional>
#include <tuple>

#include "room/rules/draw_order.h"
#include "room/rules/placement_rules.h"

struct TryPlaceRoomItemArgs {
  RoomSpace space;
  /// The pointer as a point of the world, in the plane of the camera.
  Vec3 MousePosition{0};
  /// From the middle of the held item's picture to its origin, in the world, as it is turned now.
  Vec2 pivotOffset{0};
  /// Each gets the cell for the held item. One that is not set is skipped.
  std::function<void(Vec3Int cell, RoomBody* target)> MatchPlaceConditionCallback;
  std::function<void(Vec3Int cell)> MisMatchPlaceConditionCallback;
};

struct PlaceableInfo {
  Vec3Int PlaceableRoomItemPos{0};
  /// The cell on the line of sight that suggested it.
  Vec3 RoomSpaceHitPos{0};
  RoomBody* PasteTargetIfExisted = nullptr;
};

/// Finds where a selection would land. It follows the pointer's line of sight through the grid, proposes a cell at
/// each surface on the way, and takes the one that the rules allow and that lies nearest to the pointer on the screen.
///
/// It lasts for one edit: the selection is out of the grid, and the rest of the room keeps still.
class DropMatcher {
 public:
  /// `items` are all of the room, the selected ones included.
  DropMatcher(const RoomGrid& grid, std::span<RoomBody* const> items, Selection& selection)
      : grid_(grid), selection_(selection), drawOrder_(items, selection) {}

  /// Answers through one of the callbacks, and moves nothing. An item that does not stand on its bottom is also tried
  /// flipped, and is left so when that fits.
  void TryMatchAndPlaceRoomItem(const TryPlaceRoomItemArgs& args);

  /// Whether the held item may lie with that face on what is there, with the rest of the selection around it.
  /// The target is named as soon as the faces match, even when a later rule refuses.
  Placement MatchAllPlaceCondition(const RoomSpace& space, AxisDirection face, Vec3Int cell);

  /// A tutorial's way to accept one cell alone.
  std::optional<Vec3Int> guideTarget;

 private:
  struct Candidate {
    HitInfo hit;
    Vec3Int cell;
    /// By score, then the nearer to the viewer, then the earlier found. Less is better.
    std::tuple<int, float, size_t> rank;
  };

  std::optional<PlaceableInfo> CheckRoomItemPlacementValid(const TryPlaceRoomItemArgs& args, Vec2 pivotOffset);
  void CollectPromisingHits();
  Vec3Int CellProposedBy(const HitInfo& hit) const;
  float Score(const TryPlaceRoomItemArgs& args, Vec2 pivotOffset, Vec3Int cell) const;
  bool IsGuideConditionSatisfied(Vec3Int cell) const { return !guideTarget || cell == *guideTarget; }
  const RoomBody& Held() const { return *selection_.Held().RoomItem; }
  const RoomItemBeginDragSnapshot& Grip() const { return selection_.Held().RoomItemBeginDragSnapshot; }

  const RoomGrid& grid_;
  Selection& selection_;
  DrawOrderTrial drawOrder_;
  // Kept between attempts for their memory.
  std::vector<HitInfo> rayHits_;
  std::vector<HitInfo> promisingHits_;
  std::vector<Candidate> candidates_;
};
