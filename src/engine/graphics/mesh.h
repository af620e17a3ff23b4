/*
 * Collects coloured, textured triangles as vertices and indices, with helpers that append quads
 * and rectangles.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

struct Vertex {
  Vec2 position{0};
  Vec2 uv{0};
  Color color = kWhite;
};

/// Triangles in a node's own space.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }

  /// The corners go round the quad.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), {a, b, c, d});
    // Two triangles share the diagonal from `a` to `c`. A second quad gets 4, 5, 6 and 6, 7, 4.
    // With 16 bits an index reaches 65536 vertices at most.
    for (const size_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<std::uint16_t>(first + corner));
  }

  void AddRect(const Rect& rect, const Rect& uv, Color color = kWhite) {
    const auto corner = [&](Vec2 at) { return Vertex{rect.min + rect.size * at, uv.min + uv.size * at, color}; };
    // `DrawList` recognises and trims rectangles by this order of corners.
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
  }
};
