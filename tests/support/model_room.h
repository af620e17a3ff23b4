#pragma once

#include <deque>
#include <random>

#include "room/rules/drop_matcher.h"

/// A room of bare bodies, without a scene, for trying the placement rules. It starts with a floor and two walls.
class ModelRoom {
 public:
  enum Kind { Thing, Table, Shelf, Rug, Poster, Shell };
  struct Piece {
    Kind kind;
    Vec3Int size;
    Vec3Int cell{0};
  };

  explicit ModelRoom(int side = 20);

  /// Puts it in the room without asking any rule. Shelves and posters hang on the wall x = 0.
  RoomBody& Add(const Piece& piece);
  /// A composite item. The cells of its parts are counted from `cell`.
  RoomBody& Add(Vec3Int cell, const std::vector<Piece>& parts);
  /// Adds random items of every kind where they fit, until there are that many.
  void Furnish(std::mt19937& random, int itemCount);

  /// Takes an item in hand with all that rests on it, gripped at a cell counted from its own.
  Selection Lift(RoomBody& item, const RoomSpace& space, Vec3Int grip = Vec3Int(0));
  void PutDown(const Selection& selection);
  /// The pointer, in the plane of the camera, over a point that is measured in cells.
  static Vec3 PointerOver(const RoomSpace& space, Vec3 cell);

  RoomBody& Floor() const { return *items.front(); }

  const Vec3Int gridCount;
  std::vector<RoomBody*> items;
  RoomGrid grid;
  RoomDependencies dependencies;

 private:
  cfg::mode2::StickerConfig& NewRow(const Piece& piece);
  RoomBody& NewBody(const cfg::mode2::StickerConfig& row);
  RoomBody& Settle(RoomBody& root, Vec3Int cell);

  std::deque<cfg::mode2::StickerConfig> rows_;
  std::deque<RoomBody> bodies_;
};

/// What an attempt to drop a selection answered.
struct Drop {
  Vec3Int cell{0};
  Placement placement;

  bool operator==(const Drop&) const = default;
};

Drop TryDrop(DropMatcher& matcher, TryPlaceRoomItemArgs args);
