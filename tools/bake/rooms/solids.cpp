/*
 * Turns shapes given in grid cells into flat SVG. For boxes, cylinders and legs, ExpandSolids has
 * a Solid sampled as rings of projected points, takes their convex hull as the silhouette, and
 * lays shade, top and lines over it. For planes it writes a matrix that maps flat art onto a face.
 * Everything goes through Project, including ProjectBlock and StrayBeyond, which measure the space
 * of a block and how far a picture leaves it.
 */
#include "rooms/solids.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "art/hull.h"

namespace bake {
namespace {

using Outline = std::vector<Vec2>;

constexpr float kCellSize = 12;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
/// The angle at which the viewer looks down.
constexpr float kTilt = kQuarterTurn * 35 / 90;
/// A plane's units to the cell, which leaves outlines on it as wide as elsewhere.
constexpr float kPlaneUnits = 10;
/// In cells.
constexpr float kDefaultRounding = 0.7f;
constexpr float kDefaultLegWidth = 1.6f;
constexpr int kArcSteps = 10;

/// An upright block with rounded edges, of which cylinders, cones, cushions and balls are special cases.
struct Solid {
  Vec3 at;
  Vec3 size;
  /// The radius of the upright edges, and that of the others.
  float rounding;
  float softness = 0;
  /// The widths at the bottom and at the top, in shares of `size`.
  Vec2 taper{1};

  // Once the radius reaches half the longer side, the section becomes an ellipse. A 10 by 6 block
  // is round with a radius of 5; with 4 it keeps straight edges and its radius is cut to 3.
  bool IsRound() const { return 2 * rounding >= std::max(size.x, size.z); }

  /// The level section at a height, moved inward by `inset`.
  Outline Ring(float height, float inset) const {
    // A block without height has the width of its top, which also avoids a division by zero.
    const float share = glm::mix(taper.x, taper.y, size.y > 0 ? height / size.y : 1);
    // An inset larger than the block shrinks the section to a point and does not turn it inside
    // out.
    const Vec2 half = glm::max(Vec2(size.x, size.z) / 2.0f * share - inset, Vec2(0));
    const Vec2 radius = IsRound() ? half : Vec2(std::clamp(rounding - inset / 2, 0.0f, std::min(half.x, half.y)));
    Outline ring;
    for (int corner = 0; corner < 4; ++corner) {
      // The signs follow the quadrant that the angle passes through, so the four arcs join into
      // one ring without crossing.
      const Vec2 centre = (half - radius) * Vec2(corner == 0 || corner == 3 ? 1 : -1, corner < 2 ? 1 : -1);
      for (int step = 0; step <= kArcSteps; ++step) {
        const float angle = (corner + 1.0f * step / kArcSteps) * kQuarterTurn;
        const Vec2 point = centre + radius * Vec2(std::cos(angle), std::sin(angle));
        ring.push_back(Project(at + Vec3(size.x / 2 + point.x, height, size.z / 2 + point.y)));
      }
    }
    return ring;
  }

  /// Where the upper soft edge has turned by `angle` from upright.
  Outline UpperRing(float angle) const {
    // At angle 0 this is the full section, `softness` below the top; at a quarter turn it is at
    // the top and `softness` further in.
    return Ring(size.y - softness * (1 - std::sin(angle)), softness * (1 - std::cos(angle)));
  }

  Outline Surface() const {
    Outline points;
    // With hard edges the top and bottom rings are enough, as the hull spans the sides between
    // them.
    for (int step = 0; step <= (softness > 0 ? kArcSteps : 0); ++step) {
      const float angle = kQuarterTurn * step / kArcSteps;
      std::ranges::copy(UpperRing(angle), std::back_inserter(points));
      std::ranges::copy(Ring(softness * (1 - std::sin(angle)), softness * (1 - std::cos(angle))),
                        std::back_inserter(points));
    }
    return points;
  }
};

/// What a convex outline has to the right of `x`.
Outline RightOf(const Outline& outline, float x) {
  Outline part;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 from = outline[i];
    const Vec2 to = outline[(i + 1) % outline.size()];
    if (from.x >= x) part.push_back(from);
    // The two ends lie on different sides of `x`, so the divisor is not zero. Between (0, 0) and
    // (10, 4), cutting at 5 adds (5, 2).
    if ((from.x >= x) != (to.x >= x)) part.push_back(glm::mix(from, to, (x - from.x) / (to.x - from.x)));
  }
  return part;
}

std::string Polygon(const Outline& outline, std::string_view style) {
  std::string points;
  for (const Vec2 point : outline) points += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
  return fmt::format(R"(<polygon points="{}" {}/>)", points, style);
}

/// The body takes the inherited fill, and light and shade are laid over it, so that one solid serves in any colour.
std::string Shaded(const Solid& solid, Element element) {
  const Outline body = ConvexHull(solid.Surface());
  const Outline top = solid.UpperRing(solid.softness > 0 ? kQuarterTurn * 0.55f : 0);
  // On a box the shade starts at the near upright edge and covers the right-hand face. On a
  // cylinder 10 cells wide it starts about 24 units right of the middle, where the half width is
  // 60.
  const float shadeFrom = Project(solid.at + (solid.IsRound() ? solid.size * Vec3(0.36f, 0, 0.64f) : solid.size)).x;
  std::string svg = Polygon(body, R"(stroke="none")");
  svg += Polygon(RightOf(body, shadeFrom), R"(stroke="none" fill="#6B3F7E" fill-opacity=".15")");
  if (const auto colour = element.attribute("top")) {
    svg += Polygon(top, fmt::format(R"(stroke="none" fill="{}")", colour.value()));
  } else {
    // The shade also covers part of the top, so the top is first filled again in the inherited
    // colour and then lightened.
    svg += Polygon(top, R"(stroke="none")") + Polygon(top, R"(stroke="none" fill="#FFF" fill-opacity=".28")");
  }
  if (const auto pattern = element.attribute("pattern"))
    svg += Polygon(body, fmt::format(R"(stroke="none" fill="{}")", pattern.value()));
  if (solid.softness == 0) svg += Polygon(top, R"(fill="none" stroke-width="2.2")");
  return svg + Polygon(body, R"(fill="none")");
}

Solid ReadSolid(const Drawing& drawing, Element element) {
  const Vec3 size = CellsOf(drawing, element, "size");
  // A cylinder's radius is its longer side, which makes IsRound true whatever "r" says. Softness
  // stops at half the height, where the upper and lower curves meet.
  const float rounding = Is(element, "cyl") ? std::max(size.x, size.z) : drawing.Number(element, "r", kDefaultRounding);
  return {CellsOf(drawing, element, "at", Vec3(0)), size, rounding,
          std::min(drawing.Number(element, "soft", 0), size.y / 2), drawing.Point(element, "taper").value_or(Vec2(1))};
}

std::string Legs(const Drawing& drawing, Element element) {
  const Solid space = ReadSolid(drawing, element);
  const float width = drawing.Number(element, "width", kDefaultLegWidth);
  const Vec3 size{width, space.size.y, width};
  std::string svg;
  // The back leg comes first and the front one last, so nearer legs are painted over farther ones.
  // In a space 10 cells wide, legs of 1.6 start at 0 and 8.4.
  for (const Vec3 corner : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1)})
    svg += Shaded({space.at + corner * (space.size - size), size, width, 0, {0.7f, 1}}, element);
  return svg;
}

/// Without `at`, a plane lies on the solid, item or part that it is written in.
Vec3 PlaneOrigin(const Drawing& drawing, Element plane) {
  if (plane.attribute("at")) return CellsOf(drawing, plane, "at");
  Element owner = plane.parent();
  while (owner && !owner.attribute("size")) owner = owner.parent();
  if (!owner) drawing.Fail(plane, "\"at\" is missing");
  const bool isSolid = Is(owner, "box") || Is(owner, "cyl");
  // Art on a side face starts at the corner that the viewer sees as its top left. On top it starts
  // at the back corner, or at the centre of a cylinder, and "front" stands on the middle of the
  // foot.
  const Vec3 corner = Is(plane, "front") ? Vec3(0.5f, 0, 0.5f)
                      : Is(plane, "x")   ? Vec3(1, 1, 0)
                      : Is(plane, "z")   ? Vec3(1, 1, 1)
                      : Is(owner, "cyl") ? Vec3(0.5f, 1, 0.5f)
                                         : Vec3(0, 1, 0);
  return (isSolid ? CellsOf(drawing, owner, "at", Vec3(0)) : Vec3(0)) + corner * CellsOf(drawing, owner, "size");
}

void LayOnPlane(const Drawing& drawing, Element plane) {
  Vec2 right{1, 0};
  Vec2 down{0, 1};
  if (!Is(plane, "front")) {
    // Ten plane units make one cell: on the top face, (10, 0) lands about 8.5 units right and 4.9
    // down from the origin. "front" is moved but not slanted.
    right = Project(Is(plane, "z") ? Vec3(-1, 0, 0) : Vec3(0, 0, 1)) / kPlaneUnits;
    down = Project(Is(plane, "y") ? Vec3(1, 0, 0) : Vec3(0, -1, 0)) / kPlaneUnits;
  }
  const Vec2 origin = Project(PlaneOrigin(drawing, plane));
  // The plane's own transform comes after the matrix, so it acts within the plane. It must be read
  // before the attribute is removed.
  const std::string transform = fmt::format("matrix({} {} {} {} {} {}) {}", right.x, right.y, down.x, down.y, origin.x,
                                            origin.y, plane.attribute("transform").value());
  plane.remove_attribute("transform");
  plane.append_attribute("transform") = transform.c_str();
}

void Prepend(Element element, const std::string& svg) {
  pugi::xml_document shapes;
  // The wrapping group gives the shapes a single root to copy. Going in first, they are painted
  // beneath whatever is written inside the element.
  shapes.load_string(("<g>" + svg + "</g>").c_str());
  element.prepend_copy(shapes.first_child());
}

}  // namespace

Vec2 Project(Vec3 cells) {
  constexpr float kDiagonal = std::numbers::sqrt2_v<float> / 2;
  const float depth = (cells.x + cells.z) * kDiagonal;
  // One cell along x or z moves a point about 8.5 units sideways and 4.9 down, and one along y
  // about 9.8 up.
  return kCellSize * Vec2((cells.z - cells.x) * kDiagonal, depth * std::sin(kTilt) - cells.y * std::cos(kTilt));
}

Rect ProjectBlock(Vec3 size) {
  // Each side of the rectangle comes from the one corner that reaches farthest that way, which
  // holds for sizes that are not negative.
  const Vec2 min{Project({size.x, 0, 0}).x, Project({0, size.y, 0}).y};
  const Vec2 max{Project({0, 0, size.z}).x, Project({size.x, 0, size.z}).y};
  return {min, max - min};
}

float StrayBeyond(const Picture& picture, Vec3 size) {
  // The outline of a block, around from its back top corner: the top face's corners and then the foot's.
  const std::array<Vec2, 6> outline{Project({0, size.y, 0}), Project({0, size.y, size.z}),
                                    Project({0, 0, size.z}), Project({size.x, 0, size.z}),
                                    Project({size.x, 0, 0}), Project({size.x, size.y, 0})};
  const Vec2 inside = (outline[0] + outline[3]) / 2.0f;
  struct Edge {
    Vec2 point;
    Vec2 outward;
  };
  std::vector<Edge> edges;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 along = outline[(i + 1) % outline.size()] - outline[i];
    if (glm::length(along) < 1e-3f) continue;  // a flat block has fewer sides
    Vec2 outward = glm::normalize(Vec2(along.y, -along.x));
    // The normal is turned away from the middle of the block, so a positive distance means
    // outside, whichever way round the outline runs.
    if (glm::dot(outward, outline[i] - inside) < 0) outward = -outward;
    edges.push_back({outline[i], outward});
  }
  float stray = -std::numeric_limits<float>::infinity();
  const Vec2 pixelSize = picture.PixelSize();
  for (int y = 0; y < picture.Size().y; ++y) {
    for (int x = 0; x < picture.Size().x; ++x) {
      if (!picture.IsSolid({x, y})) continue;
      const Vec2 centre = picture.Area().min + (Vec2(x, y) + 0.5f) * pixelSize;
      // A point is inside a convex outline when it is behind all edges, so the largest distance
      // decides. It is taken from pixel centres, and a picture without solid pixels gives minus
      // infinity.
      float beyond = -std::numeric_limits<float>::infinity();
      for (const Edge& edge : edges) beyond = std::max(beyond, glm::dot(centre - edge.point, edge.outward));
      stray = std::max(stray, beyond);
    }
  }
  return stray;
}

Vec3 CellsOf(const Source& source, Element element, const char* attribute, std::optional<Vec3> fallback) {
  const std::vector<float> numbers = source.Numbers(element, attribute, 3);
  if (numbers.empty() && !fallback) source.Fail(element, fmt::format("\"{}\" is missing", attribute));
  return numbers.empty() ? *fallback : Vec3(numbers[0], numbers[1], numbers[2]);
}

void ExpandSolids(const Drawing& drawing) {
  // Planes look at the solids around them, so those keep their tags until the end.
  Elements expanded;
  for (const Element element : Subtree(drawing.Root())) {
    if (Is(element, "box") || Is(element, "cyl")) {
      Prepend(element, Shaded(ReadSolid(drawing, element), element));
    } else if (Is(element, "legs")) {
      Prepend(element, Legs(drawing, element));
    } else if (Is(element, "x") || Is(element, "y") || Is(element, "z") || Is(element, "front")) {
      LayOnPlane(drawing, element);
    } else if (!Is(element, "item") && !Is(element, "part")) {
      continue;
    }
    expanded.push_back(element);
  }
  // Only the tag changes, so attributes such as "size" stay on the group.
  for (Element element : expanded) element.set_name("g");
}

}  // namespace bake
