#include "room/rules/draw_order.h"

#include <algorithm>
#include <utility>

namespace {

enum class Relation { None, FirstIsBehind, SecondIsBehind, Intersecting };

/// Two boxes without thickness in one plane are each before the other. Then the first counts as the nearer.
Relation Relate(const DrawBox& first, const DrawBox& second) {
  bool isNearer = false;
  bool isFarther = false;
  for (int axis = 0; axis < 3; ++axis) {
    const bool nearer = first.min[axis] >= second.max[axis];
    isNearer |= nearer;
    isFarther |= !nearer && first.max[axis] <= second.min[axis];
  }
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

  const size_t relatedCount = queue.size();
  std::erase_if(queue, [](const Vertex* vertex) { return vertex->waitingFor > 0; });
  DrawOrder order;
  for (size_t next = 0; next < queue.size(); ++next) {
    const Vertex* vertex = queue[next];
    order.sortedItems.push_back(vertex->item);
    for (Vertex* front : vertex->later) {
      if (--front->waitingFor == 0) queue.push_back(front);
    }
  }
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
    entry.later.resize(entry.lastingCount);
    if (const auto* member = entry.selected)
      entry.box = {*member->RoomItem, cell + member->GetRuntimeRoomSpacePositionDiff()};
  }
  for (const int moving : moving_) {
    for (int other = 0; other < std::ssize(entries_); ++other) {
      if (entries_[other].selected && other <= moving) continue;
      if (!Link(std::min(moving, other), std::max(moving, other))) return false;
    }
  }
  std::ranges::fill(visits_, Visit::NotYet);
  return std::ranges::none_of(moving_, [this](int index) { return FindsRing(index); });
}

bool DrawOrderTrial::Link(int first, int second) {
  const Relation relation = Relate(entries_[first].box, entries_[second].box);
  if (relation == Relation::FirstIsBehind) entries_[first].later.push_back(second);
  if (relation == Relation::SecondIsBehind) entries_[second].later.push_back(first);
  return relation != Relation::Intersecting;
}

bool DrawOrderTrial::FindsRing(int index) {
  if (visits_[index] != Visit::NotYet) return visits_[index] == Visit::UnderWay;
  visits_[index] = Visit::UnderWay;
  if (std::ranges::any_of(entries_[index].later, [this](int next) { return FindsRing(next); })) return true;
  visits_[index] = Visit::Done;
  return false;
}
