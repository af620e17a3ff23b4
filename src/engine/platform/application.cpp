/*
 * Keeps the run's data folder, frame rate and two events in one `State` object from `RunState`,
 * which every setter and getter of theirs goes through. The events are handed out by reference, so
 * listeners and raisers meet at the same object.
 */
#include "engine/platform/application.h"

#include <SDL_filesystem.h>
#include <SDL_platform.h>

#include "engine/core/run_state.h"

namespace Application {
namespace {
struct State {
  std::filesystem::path dataFolder;
  int targetFrameRate = 60;
  Event<bool> pauseChanged;
  Event<> quitting;
};
}  // namespace

std::string Version() { return QUILLORY_VERSION; }
std::string Platform() { return SDL_GetPlatform(); }

const std::filesystem::path& DataFolder() { return RunState<State>().dataFolder; }
void SetDataFolder(std::filesystem::path folder) { RunState<State>().dataFolder = std::move(folder); }

std::filesystem::path ExecutableFolder() {
  const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetBasePath(), SDL_free);
  // SDL ends the base path with a separator, so `parent_path` only strips that: "/opt/game/"
  // becomes "/opt/game".
  return path ? std::filesystem::path(path.get()).parent_path() : std::filesystem::current_path();
}

int TargetFrameRate() { return RunState<State>().targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { RunState<State>().targetFrameRate = framesPerSecond; }

Event<bool>& PauseChanged() { return RunState<State>().pauseChanged; }
Event<>& Quitting() { return RunState<State>().quitting; }

}  // namespace Application
