/*
 * Compares boxes in pairs and records each answer as a link from the item behind to the one before
 * it. `CheckCanResort` builds these links afresh and sorts by them. `DrawOrderTrial` keeps the
 * links among staying items, adds those of the selection for each cell asked about, and only
 * searches for a ring. Both pass a pair to `Relate` in the order of the room's items, since that
 * order settles ties between flat boxes.
 */
#include "room/rules/draw_order.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

enum class Relation { None, FirstIsBehind, SecondIsBehind, Intersecting };

/// Two boxes without thickness in one plane are each before the other. Then the first counts as the nearer.
///
/// Boxes that lie before each other on two axes, each on one, are apart on the screen. When they meet on both axes they
/// share an edge, and so the outlines drawn on it, if both are drawn. When one of the axes is y, one box rises over the
/// other's edge: a cupboard before the picture that hangs above it is drawn later, and so is whatever stands beside a
/// rug.
Relation Relate(const DrawBox& first, const DrawBox& second) {
  bool isNearer = false;
  bool isFarther = false;
  int apartCount = 0;
  bool meets = true;
  std::optional<bool> isNearerOnTheLevel;
  std::optional<bool> isHigher;
  for (int axis = 0; axis < 3; ++axis) {
    // Touching counts as apart: a box from 2 to 3 is nearer than one from 0 to 2.
    const bool nearer = first.min[axis] >= second.max[axis];
    const bool farther = !nearer && first.max[axis] <= second.min[axis];
    isNearer |= nearer;
    isFarther |= farther;
    if (!nearer && !farther) continue;
    ++apartCount;
    meets &= nearer ? first.min[axis] == second.max[axis] : first.max[axis] == second.min[axis];
    (axis == 1 ? isHigher : isNearerOnTheLevel) = nearer;
  }
  // Take a first box at x 2 to 3, y 0 to 1, and a second at x 0 to 2 whose bottom is at y 1. If
  // the second has height, the first is nearer on x and is drawn later. If the second is flat,
  // being higher wins and it is drawn later instead.
  if (isNearer && isFarther && apartCount == 2 && meets && isHigher && isNearerOnTheLevel && first.isDrawn &&
      second.isDrawn) {
    const bool eitherIsFlat = first.min.y == first.max.y || second.min.y == second.max.y;
    return (eitherIsFlat ? *isHigher : *isNearerOnTheLevel) ? Relation::SecondIsBehind : Relation::FirstIsBehind;
  }
  // Both flags set means that the axes disagree, so neither covers the other. Neither set means an
  // overlap on all three axes.
  if (isNearer == isFarther) return isNearer ? Relation::None : Relation::Intersecting;
  return isFarther ? Relation::FirstIsBehind : Relation::SecondIsBehind;
}

}  // namespace

DrawOrder CheckCanResort(std::span<RoomBody* const> items) {
  struct Vertex {
    RoomBody* item;
    DrawBox box;
    std::vector<Vertex*> later{};
    int waitingFor = 0;
    bool isRelated = false;
  };
  std::vector<Vertex> vertices;
  for (RoomBody* item : items) {
    if (item->GetIsPlaced() && !item->GetIsVirtualItem())
      vertices.push_back({item, {*item, item->GetPositionInRoom()}});
  }

  // The links point into `vertices`, so it must not grow from here on.
  std::vector<Vertex*> queue;
  for (auto first = vertices.begin(); first != vertices.end(); ++first) {
    for (auto second = first + 1; second != vertices.end(); ++second) {
      const Relation relation = Relate(first->box, second->box);
      if (relation == Relation::Intersecting) return {};
      if (relation == Relation::None) continue;
      Vertex* back = &*(relation == Relation::FirstIsBehind ? first : second);
      Vertex* front = &*(relation == Relation::FirstIsBehind ? second : first);
      back->later.push_back(front);
      ++front->waitingFor;
      for (Vertex* vertex : {front, back}) {
        if (!std::exchange(vertex->isRelated, true)) queue.push_back(vertex);
      }
    }
  }

  // Taken before the queue is cut down to the items with nothing behind them, for the comparison
  // at the end.
  const size_t relatedCount = queue.size();
  std::erase_if(queue, [](const Vertex* vertex) { return vertex->waitingFor > 0; });
  DrawOrder order;
  // The queue grows during the walk, hence the index. With A behind B and C, and B behind C,
  // drawing A frees B, and only drawing B frees C.
  for (size_t next = 0; next < queue.size(); ++next) {
    const Vertex* vertex = queue[next];
    order.sortedItems.push_back(vertex->item);
    for (Vertex* front : vertex->later) {
      if (--front->waitingFor == 0) queue.push_back(front);
    }
  }
  // Items in a ring, and those that wait for them, never get down to zero and so are missing from
  // the queue.
  order.isSound = queue.size() == relatedCount;
  return order;
}

DrawOrderTrial::DrawOrderTrial(std::span<RoomBody* const> items, const Selection& selection) {
  std::vector<int> staying;
  for (const RoomBody* item : items) {
    const auto member = std::ranges::find(selection, item, &SelectedRoomItemInfo::RoomItem);
    const bool isSelected = member != selection.end();
    if (item->GetIsVirtualItem() || !(isSelected || item->GetIsPlaced())) continue;
    (isSelected ? moving_ : staying).push_back(static_cast<int>(entries_.size()));
    // The pointer leads into the selection itself, whose members must therefore stay where they
    // are while the trial lasts.
    entries_.push_back({{*item, item->GetPositionInRoom()}, isSelected ? &*member : nullptr});
  }

  for (auto first = staying.begin(); first != staying.end(); ++first) {
    for (auto second = first + 1; second != staying.end(); ++second) othersAreSound_ &= Link(*first, *second);
  }
  for (Entry& entry : entries_) entry.lastingCount = entry.later.size();
  visits_.assign(entries_.size(), Visit::NotYet);
  othersAreSound_ = othersAreSound_ && std::ranges::none_of(staying, [this](int index) { return FindsRing(index); });
}

bool DrawOrderTrial::IsPlacementAcyclicOrderingSatisfied(Vec3Int cell) {
  if (!othersAreSound_) return false;
  for (Entry& entry : entries_) {
    // Drops the links of the last cell tried, including those left when that attempt returned
    // early.
    entry.later.resize(entry.lastingCount);
    if (const auto* member = entry.selected)
      entry.box = {*member->RoomItem, cell + member->GetRuntimeRoomSpacePositionDiff()};
  }
  for (const int moving : moving_) {
    for (int other = 0; other < std::ssize(entries_); ++other) {
      // A pair of selected items is compared once, from the lower index; this also keeps an item
      // from being compared with itself.
      if (entries_[other].selected && other <= moving) continue;
      if (!Link(std::min(moving, other), std::max(moving, other))) return false;
    }
  }
  std::ranges::fill(visits_, Visit::NotYet);
  // The marks are shared between the starting points, so what one search has finished is not
  // walked again by the next.
  return std::ranges::none_of(moving_, [this](int index) { return FindsRing(index); });
}

bool DrawOrderTrial::Link(int first, int second) {
  const Relation relation = Relate(entries_[first].box, entries_[second].box);
  if (relation == Relation::FirstIsBehind) entries_[first].later.push_back(second);
  if (relation == Relation::SecondIsBehind) entries_[second].later.push_back(first);
  return relation != Relation::Intersecting;
}

bool DrawOrderTrial::FindsRing(int index) {
  // Meeting an entry that is still under way means the path has come back to itself. One that is
  // done is known to lead to no ring.
  if (visits_[index] != Visit::NotYet) return visits_[index] == Visit::UnderWay;
  visits_[index] = Visit::UnderWay;
  // Returning here leaves the entries of the path marked as under way, so the marks must be reset
  // before another search.
  if (std::ranges::any_of(entries_[index].later, [this](int next) { return FindsRing(next); })) return true;
  visits_[index] = Visit::Done;
  return false;
}
