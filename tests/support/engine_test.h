#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "support/player.h"

/// A test that plays the bare engine.
class EngineTest : public testing::Test, public Player {};

/// Puts a layout that is written out in the test on the screen.
inline Node& Build(std::string_view xml) { return Layouts::Parse(xml, "test layout", Scene::Root()); }

/// Collects what is logged while it lives.
struct LogCapture : Object {
  LogCapture() {
    Log::Written().Register(this, [this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  std::vector<std::string> lines;
};

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(decltype(expected)(arg), expected) <= tolerance; }
MATCHER_P(IsNear, expected, "") { return glm::distance(decltype(expected)(arg), expected) <= 0.01f; }

namespace glm {
template <length_t N, class T>
void PrintTo(const vec<N, T>& vector, std::ostream* out) {
  for (length_t i = 0; i < N; ++i) *out << (i == 0 ? "(" : ", ") << vector[i];
  *out << ")";
}
}  // namespace glm
