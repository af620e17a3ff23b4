#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/application.h"
#include "engine/platform/boot_clock.h"
#include "engine/platform/window_input.h"
#include "engine/scene/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr Vec2Int kSmallestWindow{180, 320};
/// Enough to keep timers, music and requests going while nobody looks.
constexpr int kHiddenFrameRate = 10;
constexpr int kFallbackFrameRate = 60;

/// A signal handler can reach nothing but a flag like this.
volatile std::sig_atomic_t stopSignalled = 0;

}  // namespace

class Window::Loop {
 public:
  explicit Loop(SDL_Window* window) : window_(window), input_(window) {
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
    SDL_GL_SetSwapInterval(1);
    FollowSize();
  }

  void Run(Engine& engine) {
    // Frames are measured by a clock that counts a suspend too, and paced by one that does not need to.
    BootClock::time_point previous = BootClock::now();
    Clock::time_point due = Clock::now();
    while (HandleEvents()) {
      const BootClock::time_point now = BootClock::now();
      const double seconds = std::chrono::duration<double>(now - std::exchange(previous, now)).count();
      if (hidden_) {
        engine.Step(seconds);
      } else {
        FollowSize();
        engine.Step(seconds, Graphics::DrawScreen);
        SDL_GL_SwapWindow(window_);
      }
      input_.FollowTextField();

      // A late frame is not made up for.
      due = std::max(due + FramePeriod(), Clock::now());
      std::this_thread::sleep_until(due);
    }
  }

 private:
  /// False when it is time to quit.
  bool HandleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) return false;
      if (event.type == SDL_APP_WILLENTERBACKGROUND) inBackground_ = true;
      if (event.type == SDL_APP_DIDENTERFOREGROUND) inBackground_ = false;
      input_.Handle(event);
    }
    const bool hidden = inBackground_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
    if (std::exchange(hidden_, hidden) != hidden) Application::PauseChanged().RaiseGuarded(hidden);
    return !stopSignalled;
  }

  void FollowSize() {
    Vec2Int pixels(0);
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    if (pixels.x > 0 && pixels.y > 0 && pixels != Screen::WindowSize()) Screen::SetWindowSize(pixels);
  }

  Clock::duration FramePeriod() const {
    const int rate = hidden_ ? kHiddenFrameRate : Application::TargetFrameRate();
    return Clock::duration(std::chrono::seconds(1)) / (rate > 0 ? rate : kFallbackFrameRate);
  }

  SDL_Window* window_;
  WindowInput input_;
  bool inBackground_ = false;
  bool hidden_ = false;
};

Window::Window(const Options& options) {
  // Compositors must keep their effects, and the system its screen saver: this is a quiet game in a window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  stopSignalled = 0;
  // SIGHUP too: the terminal or the session that started the game goes, and the game should quit as if closed.
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) std::signal(signal, [](int) { stopSignalled = 1; });
  loop_ = std::make_unique<Loop>(Device::OpenWindow(options.title, options.size).GetWindow());
  Audio::OpenDevice();
}

Window::~Window() = default;

void Window::Run(Engine& engine) { loop_->Run(engine); }

void Window::ShowError(const std::string& title, const std::string& message) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // Where there is no display, SDL settles for a driver that shows nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy")
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
