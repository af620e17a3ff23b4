#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"

union SDL_Event;
struct SDL_Window;

/// Passes a window's mouse, touches, keys and typing on to `Input`, converted to screen units.
class WindowInput {
 public:
  explicit WindowInput(SDL_Window* window);

  void Handle(const SDL_Event& event);
  /// Starts, moves or stops the system's text input as the text fields ask. Once a frame.
  void FollowTextField();

 private:
  Vec2 WindowPoints() const;
  Vec2 MouseToScreen(int x, int y) const;
  void HandleFinger(const SDL_Event& event);
  void CancelFingers();

  SDL_Window* window_;
  /// The system's id of the finger that has each of our ids, if one has.
  std::vector<std::optional<long long>> fingers_;
  std::optional<Rect> typingArea_;
};
