#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/pixels.h"

/// An X display of its own that shows nothing, on which the real program opens real windows. There is no window
/// manager, so the test closes a window as one would, by asking its program to.
class VirtualDisplay {
 public:
  using WindowId = unsigned long;

  VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  /// Such as ":3", for DISPLAY.
  const std::string& Name() const { return name_; }

  /// A window on the screen whose title is this, once there is one; nothing when it is too late for one first.
  std::optional<WindowId> AwaitWindow(const std::string& title, const std::function<bool()>& isTooLate) const;
  /// What the close button of a title bar does.
  void Close(WindowId window) const;
  Pixels Picture(WindowId window) const;

 private:
  int server_ = -1;
  std::string name_;
  void* display_ = nullptr;
};
