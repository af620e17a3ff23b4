#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/start_sequence.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/folder_lock.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
/// Where no session bus runs, as on a bare X server, the bus library that SDL opens with the window tries to start one
/// and leaks its read buffer of 1,032 bytes when that fails. It happens once a run and nothing frees it, so that one
/// report would end every run of the real window under the leak checker with an error and hide any leak of the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
#endif

namespace {

/// What the player is told of a start that failed, above the reason itself.
namespace Advice {
constexpr const char* kFolder = "存档文件夹无法使用，请检查磁盘空间和文件夹的权限。";
constexpr const char* kSecondCopy = "游戏已经打开了，请回到已经打开的游戏窗口。";
constexpr const char* kContent = "游戏文件缺失或已损坏，请重新安装游戏。";
constexpr const char* kSettings = "游戏的设置文件有误，请重新安装游戏。";
constexpr const char* kWindow = "游戏窗口打不开，请更新显卡驱动后再试。";
constexpr const char* kStart = "游戏没能启动，可能是游戏文件缺失或已损坏，请重新安装游戏。";
}  // namespace Advice

/// Runs the game until it is closed. `advice` follows the steps, so that it fits whatever one of them throws.
void Play(const LaunchOptions& options, const std::filesystem::path& dataFolder, Engine& engine, const char*& advice) {
  advice = Advice::kFolder;
  std::optional<FolderLock> lock;
  try {
    lock.emplace(dataFolder);
  } catch (const FolderLock::InUse&) {
    advice = Advice::kSecondCopy;
    throw;
  }
  Log::OpenFile(dataFolder / "quillory.log");

  advice = Advice::kContent;
  if (!std::filesystem::is_directory(options.bundles))
    throw std::runtime_error("there is no bundle folder " + options.bundles);
  advice = Advice::kSettings;
  if (!options.settings.empty()) BuildSettings::Current() = BuildSettings::Load(options.settings);
  advice = Advice::kWindow;
  Window window({.title = "Quillory", .size = options.size});
  ConnectSystemServices();

  advice = Advice::kStart;
  const Task<> start = StartGame(options);
  if (start.IsDone()) start.Result();  // a start that failed ends the program instead of leaving an empty window
  window.Run(engine);
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = LaunchOptions::Parse(argc, argv);
  if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
  const LaunchOptions& options = std::get<LaunchOptions>(parsed);
  const std::filesystem::path dataFolder = std::filesystem::absolute(options.dataDir);

  std::string failure;
  const char* advice = nullptr;
  {
    Engine engine({.dataFolder = dataFolder, .bundleFolder = options.bundles});
    try {
      Play(options, dataFolder, engine, advice);
    } catch (const std::exception& error) {
      // The log of the copy that holds the folder: one more line appended harms nothing.
      if (advice == Advice::kSecondCopy) Log::OpenFile(dataFolder / "quillory.log");
      failure = error.what();
      Log::Error("[Start] {}", failure);
    }
  }
  if (failure.empty()) return EXIT_SUCCESS;
  // Once the game's window has gone, so that the box is not left over a window that no longer answers.
  Window::ShowError("Quillory 无法启动", std::string(advice) + "\n\n" + failure);
  return EXIT_FAILURE;
}
