#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/geometry.h"

/// One run of the game: it sets the facilities up, steps them in their order, and takes everything down again.
///
/// There is one at a time. Stepping needs no window and draws nothing; whoever owns the engine passes in the time and
/// decides when to draw.
class Engine {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path bundleFolder;
    Vec2Int windowSize{486, 1053};
  };

  explicit Engine(Options options);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  /// Raises the quit event first.
  ~Engine();

  /// Plays one frame. `draw`, when given, runs after the layout and before the end-of-frame tasks.
  void Step(double seconds, const std::function<void()>& draw = {});
};
