#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

class Renderer;
struct SDL_Window;

/// The OpenGL ES 3 context of this run, and the window that it draws in. For the engine's own use.
///
/// What is made on the device goes with it, so its owners keep a handle and free nothing once that is null.
class Device : public Object {
 public:
  /// The open device. When there is none yet, it opens one that needs no display.
  static Device& Get();
  /// Opens the device with a window on the display. Without a size the window is fitted to the display.
  static Device& OpenWindow(const std::string& title, std::optional<Vec2Int> size);

  ~Device() override;

  SDL_Window* GetWindow() const { return window_; }
  Renderer& GetRenderer() const { return *renderer_; }

 private:
  Device() = default;
  void StartVideo(const char* failure);
  void CreateContext(const std::string& title, Vec2Int size, unsigned windowFlags);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};
