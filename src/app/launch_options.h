#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/core/geometry.h"
#include "foundation/enums.h"

/// What the command line asks for.
struct LaunchOptions {
  /// The options; or, when the line asks for the help or the version or is wrong, prints that and gives the exit code.
  static std::variant<LaunchOptions, int> Parse(int argc, const char* const* argv);

  std::string dataDir;
  std::string bundles;
  /// Empty when there is no such file.
  std::string settings;
  std::optional<Vec2Int> size;
  std::string account = "player";
  /// Where the home screen's enter button leads.
  GameMode mode = GameMode::Level;
  /// A developer's scene to open in place of the game.
  std::string scene;
  bool devKeys = false;
};
