#pragma once

#include "art/drawing.h"
#include "art/picture.h"

/// The projection of a room's grid, and the shorthand in which art is drawn in it.
namespace bake {

/// Where a point of the grid, in cells, lies in a drawing whose origin is the grid's. x runs down to the left, z down
/// to the right and y up.
Vec2 Project(Vec3 cells);
/// The part of a drawing that a block of cells at the origin takes up.
Rect ProjectBlock(Vec3 size);

/// How far, in units, the solid pixels of a picture reach beyond the outline of a block of cells at the origin. Not
/// above zero when the picture lies within it.
float StrayBeyond(const Picture& picture, Vec3 size);

/// Three numbers, in cells. Without a fallback the attribute must be there.
Vec3 CellsOf(const Source& source, Element element, const char* attribute, std::optional<Vec3> fallback = {});

/// Replaces the items, solids and planes of a drawing by plain SVG. docs/rooms.md describes them.
void ExpandSolids(const Drawing& drawing);

}  // namespace bake
