/*
 * Keeps a stack of entries for each cell of a box: tops_ has the index of the uppermost layer, and
 * each layer has the index of the one below. Adding puts an item on top of its cells, and removing
 * unlinks it wherever it lies in the stack. Both work out the cells from the item's present
 * position and size, so an item must be taken out before it is moved or flipped.
 */
#include "room/rules/room_grid.h"

#include <glm/vector_relational.hpp>
#include <stdexcept>
#include <utility>

using namespace Extensions;

namespace {

/// The floor and the walls lie just behind the origin, and items may jut out at the open sides.
constexpr int kFirstCell = -1;
constexpr int kOverhang = 5;

RoomGridInfo Surface(Vec3Int position, RoomItemType type, AxisDirection face) {
  RoomGridInfo info{.Position = position, .RoomItemType = type};
  info.customRuleInfos.Add({face, PlacementType::PLACE_TARGET});
  return info;
}

// The end is exclusive. A flat item of size (2, 0, 3) at (1, 0, 1) ends at (3, 1, 4) and so still
// fills one layer of cells.
Vec3Int EndOf(const RoomBody& item) { return item.GetPositionInRoom() + EnsureMinOne(item.GetItemSize()); }

}  // namespace

RoomGridInfo RoomGridInfo::Ground(Vec3Int position) {
  return Surface(position, RoomItemType::Ground, AxisDirection::Y_POS);
}
RoomGridInfo RoomGridInfo::XWall(Vec3Int position) {
  return Surface(position, RoomItemType::XWall, AxisDirection::Z_POS);
}
RoomGridInfo RoomGridInfo::ZWall(Vec3Int position) {
  return Surface(position, RoomItemType::ZWall, AxisDirection::X_POS);
}

bool RoomGrid::IsWithinRoom(Vec3Int cell, Vec3Int gridCount) {
  // Clamping leaves just the cells within the limits unchanged. A count of 10 allows -1 to 14.
  return cell == glm::clamp(cell, Vec3Int(kFirstCell), gridCount + kOverhang - 1);
}

void RoomGrid::InitializeRoomSpace(Vec3Int gridCount, std::span<RoomBody* const> items) {
  *this = {};
  gridCount_ = gridCount;
  min_ = Vec3Int(kFirstCell);
  // Only the low side is widened here. Items that reach past the high side are met by MakeRoomFor
  // as they are added.
  for (const RoomBody* item : items) min_ = glm::min(min_, item->GetPositionInRoom());
  size_ = gridCount + kOverhang - min_;
  tops_.assign(size_t(size_.x) * size_.y * size_.z, kEmpty);

  // Later arrivals go on top, so what the level starts with has to be added in a pass of its own.
  for (const bool originInRoom : {true, false}) {
    for (RoomBody* item : items) {
      if (item->GetOriginInRoom() == originInRoom) AddRoomItemToGrid(*item);
    }
  }
}

void RoomGrid::MakeRoomFor(Vec3Int start, Vec3Int end) {
  if (Stores(start) && Stores(end - 1)) return;
  RoomGrid larger;
  larger.min_ = glm::min(min_, start);
  larger.size_ = glm::max(min_ + size_, end) - larger.min_;
  // New cells begin as outside, so the gap between the room and a distant item does not become
  // part of the grid.
  larger.tops_.assign(size_t(larger.size_.x) * larger.size_.y * larger.size_.z, kOutside);
  // This must come before min_ and size_ change, since IndexOf still has to find the old places.
  // The layers stay as they are, because their indices do not depend on the box.
  ForEachGridCell(min_ + size_, min_, [&](Vec3Int cell) { larger.tops_[larger.IndexOf(cell)] = tops_[IndexOf(cell)]; });
  min_ = larger.min_;
  size_ = larger.size_;
  tops_ = std::move(larger.tops_);
}

void RoomGrid::AddRoomItemToGrid(RoomBody& item) {
  if (item.GetIsVirtualItem()) return;
  MakeRoomFor(item.GetPositionInRoom(), EndOf(item));
  ForEachGridCell(EndOf(item), item.GetPositionInRoom(), [&](Vec3Int cell) {
    if (freeLayers_.empty()) {
      freeLayers_.push_back(static_cast<int>(layers_.size()));
      layers_.emplace_back();
    }
    int& top = tops_[IndexOf(cell)];
    // The first item in an outside cell gets kEmpty below it. When it is removed, that value
    // becomes the top, and the cell remains in the grid.
    layers_[freeLayers_.back()] = {RoomGridInfo::RoomItem(cell, item), top == kOutside ? kEmpty : top};
    top = freeLayers_.back();
    freeLayers_.pop_back();
  });
}

void RoomGrid::RemoveRoomItemFromGrid(const RoomBody& item) {
  if (item.GetIsVirtualItem() || !item.GetIsPlaced()) return;
  ForEachGridCell(EndOf(item), item.GetPositionInRoom(), [&](Vec3Int cell) {
    if (!Contains(cell)) throw std::logic_error(item.GetStickerIdConfig() + " is not in the grid");
    // The link is whichever number names the current layer, be it the top of the cell or the
    // `below` of the layer above, so both are unlinked alike. After a removal it already names the
    // next layer and must not advance.
    for (int* link = &tops_[IndexOf(cell)]; *link >= 0;) {
      Layer& layer = layers_[*link];
      if (layer.info.Instance == &item) {
        freeLayers_.push_back(std::exchange(*link, layer.below));
      } else {
        link = &layer.below;
      }
    }
  });
}
