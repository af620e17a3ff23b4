#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/start_sequence.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/folder_lock.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"

namespace {

void Play(const LaunchOptions& options) {
  if (!std::filesystem::is_directory(options.bundles))
    throw std::runtime_error("there is no bundle folder " + options.bundles);
  const std::filesystem::path dataFolder = std::filesystem::absolute(options.dataDir);
  const FolderLock lock(dataFolder);

  Engine engine({.dataFolder = dataFolder, .bundleFolder = options.bundles});
  Log::OpenFile(dataFolder / "quillory.log");
  if (!options.settings.empty()) BuildSettings::Current() = BuildSettings::Load(options.settings);
  Window window({.title = "Quillory", .size = options.size});
  ConnectSystemServices();

  const Task<> start = StartGame(options);
  if (start.IsDone()) start.Result();  // a start that failed ends the program instead of leaving an empty window
  window.Run(engine);
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = LaunchOptions::Parse(argc, argv);
  if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
  try {
    Play(std::get<LaunchOptions>(parsed));
  } catch (const std::exception& error) {
    fmt::print(stderr, "quillory: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
