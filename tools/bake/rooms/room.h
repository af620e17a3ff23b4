#pragma once

#include <memory>

#include "art/drawing.h"

namespace bake {

/// A room of the second mode as its drawing describes it: what is in it, and at which cells.
struct Room {
  /// A block of cells with one picture. Most items are one body, and a composite item is several.
  struct Body {
    /// Null for the floor and the walls.
    Element element;
    std::string id;
    /// Where it is seen. For a flat body that is one cell in front of the surface in which the game keeps it.
    Vec3Int at{0};
    Vec3Int size{0};
    /// The axis along whose negative side it rests on something, and that along whose positive side it carries.
    std::optional<int> restsAlong;
    std::optional<int> carriesAlong;
    bool isFlat = false;

    Vec3Int End() const { return at + size; }
    /// The cell by which the game knows it.
    Vec3Int Cell() const;
  };

  enum class Role { Shell, Furniture, Garbage, Misplaced, Stain, Boxed };

  struct Item {
    Element element;
    std::string id;
    std::string name;
    Role role;
    /// The first is the one that rests on something.
    std::vector<Body> bodies;

    bool IsMess() const { return role == Role::Garbage || role == Role::Misplaced || role == Role::Stain; }
    bool IsComposite() const { return bodies[0].element != element; }
  };

  /// Leaves the drawing with plain SVG in place of its shorthand.
  explicit Room(std::shared_ptr<const Drawing> source);

  /// Null when no item has the role.
  const Item* FirstOf(Role role) const;

  std::shared_ptr<const Drawing> drawing;
  int id;
  std::string name;
  std::string music;
  Vec3Int size;
  Element background;
  /// By role, and then in document order. The items of the box stand where the reference picture shows them.
  std::vector<Item> items;
};

}  // namespace bake
