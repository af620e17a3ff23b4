/*
 * Decides whether a room can be played by placing its items one after another. Rehearsal holds the
 * bodies placed so far; Place tests a new item against them for support, collisions, drawing order
 * and sight, and PlaceAll fails at the first problem. CheckRoom repeats this with different sets
 * of items: those there at first, the fixed ones with the first boxed item, and those there at
 * last. Support is sought among bodies already placed, so an item must come after its support in
 * the room's list.
 */
#include "rooms/room_rules.h"

#include <fmt/core.h>

#include <algorithm>

#include "foundation/global_configuration.h"

namespace bake {
namespace {

using Body = Room::Body;
using Item = Room::Item;
using Role = Room::Role;

/// In cells. In a smaller room the pointer's ray ends before the back corner, and a larger one leaves the background.
constexpr int kLeastSide = 54;
constexpr int kGreatestSide = 70;

bool EndsBefore(const Body& a, const Body& b) { return glm::any(glm::lessThanEqual(a.End(), b.at)); }
// Bodies that each end before the other, along different axes, have no order between them. If one
// spans 0 to 2 along x, the other 2 to 4, and they overlap along y and z, the first is behind.
bool IsBehind(const Body& a, const Body& b) { return EndsBefore(a, b) && !EndsBefore(b, a); }

bool Collide(const Body& a, const Body& b) {
  // Bodies overlap when neither ends before the other along any axis, so touching faces are
  // allowed. Two flat bodies in one plane would always count as apart that way, so they are
  // compared by cell, with a size of 0 taken as 1.
  if (!a.isFlat || !b.isFlat) return !EndsBefore(a, b) && !EndsBefore(b, a);
  const auto reaches = [](const Body& from, const Body& to) {
    return glm::all(glm::greaterThan(from.Cell() + glm::max(from.size, 1), to.Cell()));
  };
  return reaches(a, b) && reaches(b, a);
}

bool Carries(const Body& support, const Body& body) {
  if (support.carriesAlong != body.restsAlong) return false;
  for (int axis = 0; axis < 3; ++axis) {
    const bool fits = axis == body.restsAlong
                          ? support.End()[axis] == body.at[axis]
                          : support.at[axis] <= body.at[axis] && body.End()[axis] <= support.End()[axis];
    if (!fits) return false;
  }
  return true;
}

/// Whether the line of sight to the middle of the foot of `body`, which runs very nearly along the grid's diagonal,
/// meets `other`.
bool Hides(const Body& other, const Body& body) {
  // The line gains equally along x, y and z, so plain differences serve as distances along it, and
  // the 0 drops what lies behind the body. From a middle of (5, 0, 5), a block from (7, 0, 6) to
  // (9, 10, 10) is entered at 2 and left at 4, so it hides the body.
  const Vec3 middle = Vec3(body.at) + Vec3(body.size) * Vec3(0.5f, 0, 0.5f);
  const Vec3 enter = Vec3(other.at) - middle;
  const Vec3 leave = Vec3(other.End()) - middle;
  return std::max({enter.x, enter.y, enter.z, 0.0f}) < std::min({leave.x, leave.y, leave.z});
}

/// Leaves out those that are each behind another in a circle.
Arrangement InDrawingOrder(Arrangement rest) {
  Arrangement order;
  while (true) {
    // When no body qualifies, either all are placed or a circle remains. Bodies in front of a
    // circle are left out with it, and Place recognises a circle by the shorter result.
    const auto hindmost = std::ranges::find_if(rest, [&](const Body* body) {
      return std::ranges::none_of(rest, [&](const Body* other) { return IsBehind(*other, *body); });
    });
    if (hindmost == rest.end()) return order;
    order.push_back(*hindmost);
    rest.erase(hindmost);
  }
}

/// Puts items into a room one by one, and fails at the first for which there is no place.
class Rehearsal {
 public:
  explicit Rehearsal(const Room& room) : room_(room) {}

  template <class Filter>
  Rehearsal& PlaceAll(Filter isWanted) {
    for (const Item& item : room_.items) {
      if (!isWanted(item)) continue;
      if (const auto problem = Place(item)) room_.drawing->Fail(item.element, *problem);
    }
    return *this;
  }

  /// Returns what is wrong with the item's place, if anything.
  std::optional<std::string> Place(const Item& item) {
    const Body& base = item.bodies[0];
    if (base.restsAlong && std::ranges::none_of(bodies_, [&](const Body* other) { return Carries(*other, base); }))
      return "no one surface lies under the whole of it";
    for (const Body& body : item.bodies) {
      if (glm::any(glm::greaterThan(body.End(), room_.size))) return "it reaches out of the room";
      for (const Body* other : bodies_) {
        if (Collide(body, *other)) return fmt::format("it runs into \"{}\"", NameOf(*other));
      }
      // Each body is added before the next is tested, so an item's own bodies must not collide
      // either. Only the pointer is kept, so the item must outlive the rehearsal.
      bodies_.push_back(&body);
    }
    if (InDrawingOrder(bodies_).size() < bodies_.size()) return "it is both before and behind its neighbours";
    return item.role == Role::Boxed ? WhyHidden(item) : std::nullopt;
  }

  std::optional<std::string> WhyHidden(const Item& item) const {
    for (const Body* other : bodies_) {
      const bool isOwn = std::ranges::count(item.bodies, other->id, &Body::id) > 0;
      if (!isOwn && Hides(*other, item.bodies[0])) return fmt::format("it is hidden by \"{}\"", NameOf(*other));
    }
    return std::nullopt;
  }

  const Arrangement& Bodies() const { return bodies_; }

 private:
  std::string NameOf(const Body& body) const {
    // Ids are compared, not addresses, because the body may belong to the shifted copy made for
    // the unpacking tutorial.
    const auto owns = [&](const Item& item) { return std::ranges::count(item.bodies, body.id, &Body::id) > 0; };
    return std::ranges::find_if(room_.items, owns)->name;
  }

  const Room& room_;
  Arrangement bodies_;
};

bool IsFixed(const Item& item) { return item.role == Role::Shell || item.role == Role::Furniture; }
bool IsThereAtFirst(const Item& item) { return item.role != Role::Boxed; }
bool IsThereAtLast(const Item& item) { return !item.IsMess(); }

void CheckCleaningTutorial(const Room& room) {
  Rehearsal messy(room);
  messy.PlaceAll(IsThereAtFirst);
  for (const Role role : {Role::Garbage, Role::Misplaced, Role::Stain}) {
    if (!room.FirstOf(role))
      room.drawing->Fail(room.drawing->Root(), "a room needs garbage, a misplaced item and a stain");
  }
  // This waits until all are placed, since a later item can hide an earlier one.
  for (const Item& item : room.items) {
    if (const auto problem = item.IsMess() ? messy.WhyHidden(item) : std::nullopt)
      room.drawing->Fail(item.element, *problem);
  }
}

void CheckUnpackingTutorial(const Room& room) {
  constexpr Vec3Int kTarget = GlobalConfiguration::Mode2GuideStickerTargetPos;
  if (!room.FirstOf(Role::Boxed)) room.drawing->Fail(room.drawing->Root(), "the box is empty");
  Item first = *room.FirstOf(Role::Boxed);
  const Vec3Int shift = kTarget - first.bodies[0].Cell();
  // All bodies move by the same shift, which keeps the item's shape. It is a copy that moves, as
  // the room's own item holds its finished place.
  for (Body& body : first.bodies) body.at += shift;
  if (const auto problem = Rehearsal(room).PlaceAll(IsFixed).Place(first)) {
    room.drawing->Fail(first.element, fmt::format("the tutorial puts the first item of the box at {} {} {}, where {}",
                                                  kTarget.x, kTarget.y, kTarget.z, *problem));
  }
}

}  // namespace

Arrangement MessyArrangement(const Room& room) {
  // The result points into `room`, which must outlive it.
  return InDrawingOrder(Rehearsal(room).PlaceAll(IsThereAtFirst).Bodies());
}

Arrangement FinishedArrangement(const Room& room) {
  return InDrawingOrder(Rehearsal(room).PlaceAll(IsThereAtLast).Bodies());
}

void CheckRoom(const Room& room) {
  if (room.size != glm::clamp(room.size, kLeastSide, kGreatestSide))
    room.drawing->Fail(room.drawing->Root(),
                       fmt::format("a room is {} to {} cells each way", kLeastSide, kGreatestSide));
  CheckCleaningTutorial(room);
  CheckUnpackingTutorial(room);
  Rehearsal(room).PlaceAll(IsThereAtLast);
}

}  // namespace bake
