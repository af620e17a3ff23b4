#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"

class Engine;

/// The game's window and its main loop. Open it right after making the engine, before anything is drawn.
class Window {
 public:
  struct Options {
    std::string title;
    /// Left out, it is a portrait window that fits the display.
    std::optional<Vec2Int> size;
  };

  /// Throws a one-line error when there is no display, or none that can draw.
  explicit Window(const Options& options);
  ~Window();

  /// Feeds input, steps and draws until the window is closed or SIGHUP, SIGINT or SIGTERM arrives.
  void Run(Engine& engine);

  /// Tells the player of an error in a box of the system's, and returns once they have closed it. There is no box when
  /// there is no display, nor when the game is told to draw off screen.
  static void ShowError(const std::string& title, const std::string& message);

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};
