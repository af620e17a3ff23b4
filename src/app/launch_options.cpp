/*
 * Turns the command line into a LaunchOptions or an exit code. Defaults are worked out first and
 * CLI11 writes over them through references, so an option left out keeps its default; help,
 * version and errors leave the parser as exceptions and come back as a code.
 */
#include "app/launch_options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/application.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kSmallestWindowSide = 120;
constexpr int kLargestWindowSide = 8192;

// An empty XDG_DATA_HOME counts as unset. Without HOME as well, the folder is .local/share under
// the working directory.
std::filesystem::path UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share";
}

Vec2Int ParseSize(const std::string& text) {
  Vec2Int size;
  char rest = 0;
  // Exactly two matches means that nothing follows the height: "486x1053" gives 2, "486x1053px"
  // gives 3. Five characters a number keep the values within an int. A side that clamping would
  // change is refused, so 100x500 fails because 100 would become 120.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2 ||
      glm::clamp(size, kSmallestWindowSide, kLargestWindowSide) != size) {
    throw CLI::ValidationError("--size", "give a width and a height in pixels, such as 486x1053");
  }
  return size;
}

}  // namespace

std::variant<LaunchOptions, int> LaunchOptions::Parse(int argc, const char* const* argv) {
  const std::filesystem::path home = Application::ExecutableFolder();
  LaunchOptions options{.dataDir = UserDataFolder() / "quillory", .bundles = home.parent_path() / "bundles"};
  if (std::error_code error; exists(home / "settings.json", error)) options.settings = home / "settings.json";

  CLI::App app("Quillory, a cosy game of stickers and rooms.", "quillory");
  app.set_version_flag("--version", "Quillory " + Application::Version());
  app.add_option("--data-dir", options.dataDir, "Where saves and the log live")->type_name("DIR");
  app.add_option("--bundles", options.bundles, "The baked content")->type_name("DIR");
  app.add_option("--settings", options.settings, "The build settings, as JSON")->type_name("FILE");
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { options.size = ParseSize(text); }, "The window's size in pixels")
      ->type_name("WxH");
  app.add_option("--account", options.account, "The local account to sign in with")->type_name("NAME");
  app.add_option_function<std::string>(
         "--mode", [&](const std::string&) { options.mode = GameMode::Unpack; },
         "Enter the rooms instead of the collages")
      ->check(CLI::IsMember({"unpack"}));
  app.add_option("--scene", options.scene, "Open a developer's scene instead of the game")
      ->check(CLI::IsMember({"validator", "input-test"}));
  app.add_flag("--dev-keys", options.devKeys, "Let the developer keys through");

  try {
    // Success, thrown for help and version, derives from ParseError, so its handler has to come
    // first.
    app.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "quillory: {}\n", error.what());
    return kUsageError;
  }
  return options;
}
