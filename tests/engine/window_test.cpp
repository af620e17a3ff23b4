/*
 * Opens windows in child processes and judges each child by its exit code and by what it printed
 * on stderr. A child prepares its environment first, then makes the engine and after it the
 * window. Where the loop runs, a callback of every frame stands in for the system and brings the
 * loop to its end.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "support/engine_test.h"

namespace {

// These run in a process of their own, since a window reads the environment and takes over signals.

TEST(WindowDeathTest, AMissingDisplayIsOneClearError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
    const Engine engine({});
    try {
      // If this threw nothing, the lambda would return, which a death test counts as a failure.
      const Window window({});
    } catch (const std::exception& error) {
      std::fputs(error.what(), stderr);
      std::_Exit(1);
    }
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(1), "no display");
}

TEST(WindowDeathTest, TheMouseIsAFingerButNoTouchAndASignalEndsTheLoop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto play = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine({});
    Window window({.size = Vec2Int(540, 1170)});
    SDL_Event press{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 70}};
    SDL_PushEvent(&press);
    Time::EveryFrame().Register(Lifetime::WholeRun(), [] {
      for (const Touch& touch : Input::Touches())
        std::fprintf(stderr, "%.0f %.0f ", touch.position.x, touch.position.y);
      std::fputs(Input::HasSeenTouch() ? "touch" : "no touch", stderr);
      // Left to its default, SIGTERM would kill the child, and there would be no exit code 0.
      std::raise(SIGTERM);
    });
    window.Run(engine);
    std::_Exit(0);
  };
  // The centre of the pixel, doubled and with y going up: (100 + 0.5) * 2 = 201 and (1170 - 70 -
  // 0.5) * 2 = 2199.
  EXPECT_EXIT(play(), testing::ExitedWithCode(0), "201 2199 no touch");
}

TEST(WindowDeathTest, AClosedWindowOrTheSystemsSignalEndsTheLoopAndTheGameQuits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Zero is no signal here but stands for closing the window.
  for (const int signal : {0, SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const auto play = [signal] {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      {
        Engine engine({});
        Window window({.size = Vec2Int(540, 1170)});
        Application::Quitting().Register(Lifetime::WholeRun(), [] { std::fputs("quitting", stderr); });
        Time::EveryFrame().Register(Lifetime::WholeRun(), [signal] {
          SDL_Event close{.type = SDL_QUIT};
          signal ? void(std::raise(signal)) : void(SDL_PushEvent(&close));
        });
        window.Run(engine);
      }
      // _Exit runs no destructors, so the block above ends first and takes down the window and the
      // engine.
      std::_Exit(0);
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "quitting");
  }
}

}  // namespace
