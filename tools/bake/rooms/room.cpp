/*
 * Reads the drawing of a room into a `Room` and refuses drawings that break its rules. The
 * constructor makes the floor and walls itself, then goes through the groups, whose ids decide the
 * role of their items. `ItemReader` turns each element into an item with one body or several, and
 * `ReadBody` checks the kind, wall and size of each. Once all are read, the items are sorted by
 * role and the shorthand in the drawing is expanded.
 */
#include "rooms/room.h"

#include <fmt/core.h>

#include <algorithm>

#include "rooms/solids.h"
#include "sticker_numbers.h"

namespace bake {
namespace {

using Role = Room::Role;

constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;
constexpr Vec3Int kDefaultRoomSize{60};

// What a kind implies: whether it rests against a wall instead of on what is below, whether other
// things can stand on top of it, and whether it has no thickness.
struct Kind {
  std::string_view name;
  bool hangs;
  bool carries;
  bool isFlat;
};

constexpr Kind kKinds[] = {{"thing", false, false, false}, {"table", false, true, false},
                           {"rug", false, false, true},    {"hung", true, false, false},
                           {"shelf", true, true, false},   {"poster", true, false, true}};

constexpr std::pair<std::string_view, Role> kGroups[] = {{"furniture", Role::Furniture},
                                                         {"garbage", Role::Garbage},
                                                         {"misplaced", Role::Misplaced},
                                                         {"stains", Role::Stain},
                                                         {"box", Role::Boxed}};

Vec3Int WholeCellsOf(const Drawing& drawing, Element element, const char* attribute,
                     std::optional<Vec3> fallback = {}) {
  const Vec3 cells = CellsOf(drawing, element, attribute, fallback);
  // One comparison refuses both fractions and negative numbers: 2.5 differs from its rounded
  // value, and -1 from its absolute value 1.
  if (cells != glm::abs(glm::round(cells)))
    drawing.Fail(element, fmt::format("\"{}\" takes whole numbers from 0 up", attribute));
  return cells;
}

Room::Body ReadBody(const Drawing& drawing, Element element, std::string id, Vec3Int at) {
  const std::string_view kindName = element.attribute("kind").as_string("thing");
  const Kind* kind = std::ranges::find(kKinds, kindName, &Kind::name);
  if (kind == std::end(kKinds)) drawing.Fail(element, fmt::format("unknown kind \"{}\"", kindName));
  const std::string_view wall = element.attribute("wall").as_string("right");
  if (wall != "left" && wall != "right") drawing.Fail(element, "\"wall\" is left or right");

  // The left wall lies across z and the right one across x. For a kind that does not hang, `wall`
  // is checked but changes nothing.
  const int restsAlong = !kind->hangs ? kY : wall == "left" ? kZ : kX;
  const Vec3Int size = WholeCellsOf(drawing, element, "size");
  for (const int axis : {kX, kY, kZ}) {
    // The test works both ways. A rug of 4 0 3 passes and one of 4 1 3 fails, and so does a table
    // of 4 0 3.
    if ((size[axis] == 0) != (kind->isFlat && axis == restsAlong))
      drawing.Fail(element, "a rug or a poster has thickness 0 along its resting axis, and no other size is 0");
  }
  // What carries does so on its top, even a shelf that itself rests against a wall.
  return {element, std::move(id), at, size, restsAlong, kind->carries ? std::optional(kY) : std::nullopt, kind->isFlat};
}

/// Reads items and gives them and their parts ids.
class ItemReader {
 public:
  explicit ItemReader(const Drawing& drawing) : drawing_(drawing), numbers_(drawing) {}

  /// The floor or a wall: one cell thick, just outside the base plane across `axis`.
  Room::Item Shell(const char* name, int axis, Vec3Int roomSize) {
    Room::Body body{.id = NextId({}), .size = roomSize, .carriesAlong = axis};
    // In a room of 60 cells each way, the floor starts at 0 -1 0 and measures 60 1 60. Its
    // carrying side then lies at 0, where the cells of the room begin.
    body.at[axis] = -1;
    body.size[axis] = 1;
    return {{}, body.id, name, Role::Shell, {body}};
  }

  Room::Item Read(Element element, Role role) {
    if (!Is(element, "item")) drawing_.Fail(element, "this group holds only items");
    Room::Item item{element, NextId(element), drawing_.Text(element, "name"), role, {}};
    const Vec3Int at = WholeCellsOf(drawing_, element, "at");
    // A single part makes the item composite, and from then on each of its children must be a
    // part.
    if (element.child("part")) {
      for (const Element part : element.children()) item.bodies.push_back(ReadPart(part, at));
    } else {
      // The body takes over the element and the id of the item. `IsComposite` relies on the shared
      // element to tell such an item from a composite one.
      item.bodies.push_back(ReadBody(drawing_, element, item.id, at));
    }
    if (role == Role::Stain && (item.IsComposite() || HasBones(element)))
      drawing_.Fail(element, "a stain is one still picture");
    return item;
  }

 private:
  std::string NextId(Element element) { return fmt::format("{}-{}", drawing_.Id(), numbers_.Of(element)); }

  Room::Body ReadPart(Element part, Vec3Int itemAt) {
    if (!Is(part, "part")) drawing_.Fail(part, "a composite item holds only parts");
    const Vec3Int offset = WholeCellsOf(drawing_, part, "at", Vec3(0));
    Room::Body body = ReadBody(drawing_, part, NextId(part), itemAt + offset);
    if (body.isFlat) drawing_.Fail(part, "a part cannot be flat");
    // The item stands on its first part alone, so the others lose their resting axis. They keep
    // their carrying one.
    if (part.previous_sibling()) {
      body.restsAlong.reset();
    } else if (offset != Vec3Int(0)) {
      // The cell of the first body serves as the cell of the whole item, which an offset would
      // shift.
      drawing_.Fail(part, "the item rests on its first part, which must be at 0 0 0");
    }
    return body;
  }

  const Drawing& drawing_;
  StickerNumbers numbers_;
};

}  // namespace

Vec3Int Room::Body::Cell() const {
  Vec3Int cell = at;
  // A rug seen at 3 0 2 gets the cell 3 -1 2, inside the floor. A flat body is sure to have a
  // resting axis, because `ReadPart` refuses flat parts before it would clear theirs.
  if (isFlat) --cell[*restsAlong];
  return cell;
}

// The other members are read through `drawing`, so it must stay declared before them. By then
// `source` has been moved from.
Room::Room(std::shared_ptr<const Drawing> source)
    : drawing(std::move(source)),
      id(drawing->Id()),
      name(drawing->Text(drawing->Root(), "data-name")),
      music(drawing->Text(drawing->Root(), "data-music")),
      size(WholeCellsOf(*drawing, drawing->Root(), "data-cells", Vec3(kDefaultRoomSize))),
      background(drawing->Find("background")) {
  if (!background) drawing->Fail(drawing->Root(), "a room needs a background");
  ItemReader reader(*drawing);
  // `Shell` is the lowest role, so these three stay in front after the sort.
  items = {reader.Shell("地板", kY, size), reader.Shell("墙壁", kX, size), reader.Shell("墙壁", kZ, size)};
  for (const Element group : PaintedChildren(drawing->Root())) {
    if (group == background) continue;
    const std::string_view groupId = group.attribute("id").value();
    const auto* known = std::ranges::find_if(kGroups, [&](const auto& entry) { return entry.first == groupId; });
    if (known == std::end(kGroups))
      drawing->Fail(group, "this is none of background, furniture, garbage, misplaced, stains and box");
    for (const Element element : group.children()) items.push_back(reader.Read(element, known->second));
  }
  // Roles follow the order of the enum, and a stable sort keeps document order within each. The
  // ids were given while reading, so sorting does not change them.
  std::ranges::stable_sort(items, {}, &Item::role);
  ExpandSolids(*drawing);
}

// The items are sorted, so this is the earliest in the document among those of the role. The
// pointer leads into `items`.
const Room::Item* Room::FirstOf(Role role) const {
  const auto item = std::ranges::find(items, role, &Item::role);
  return item == items.end() ? nullptr : &*item;
}

}  // namespace bake
