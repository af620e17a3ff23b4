#pragma once

#include <string_view>

#include "engine/core/task.h"
#include "engine/panels/panels.h"
#include "foundation/enums.h"

// The panels that code in a lower folder opens, closes or asks about: for each its data record, what may be called on
// it, and its key. `app` registers the classes behind the keys.
namespace QuilloryUI {

struct LogInPanelData {};

class HomeScreen : public PanelOf<LogInPanelData> {
 public:
  /// Shows what the login states and the loaded save call for.
  virtual void UpdateView() = 0;
};

struct SelectGameModePanelData {
  GameMode SelectedGameMode = GameMode::Level;
};

struct SettingPanelData {
  /// The name of the panel that opens it.
  std::string_view FromUIType;
};

struct SelectDifficultyPanelData {
  /// The name of the panel that opens it.
  std::string_view fromUIType;
};

/// A level of either kind, for `PlayerDataManager::selectedLevelId`.
template <class PanelData>
class LevelScreen : public PanelOf<PanelData> {
 public:
  /// Builds the level and starts it. The opener's transition covers the screen until `callBack` runs.
  virtual Task<> PreLoadAsync(Action callBack) = 0;
};

struct GameMainPanelData {};

struct GameMainMode2PanelData {
  OpenGameMainMode2PanelFrom openFrom = OpenGameMainMode2PanelFrom::Game;
};

namespace Screens {

inline constexpr PanelKey<HomeScreen> LogIn{"LogInPanel"};
inline constexpr PanelKey<PanelOf<SelectGameModePanelData>> SelectGameMode{"SelectGameModePanel"};
inline constexpr PanelKey<PanelOf<SettingPanelData>> Setting{"SettingPanel"};
inline constexpr PanelKey<PanelOf<SelectDifficultyPanelData>> SelectDifficulty{"SelectDifficultyPanel"};
inline constexpr PanelKey<LevelScreen<GameMainPanelData>> GameMain{"GameMainPanel"};
inline constexpr PanelKey<LevelScreen<GameMainMode2PanelData>> GameMainMode2{"GameMainMode2Panel"};

inline void OpenSelectGameModeFromLogin(GameMode mode) { Panels::Open(SelectGameMode, UILayer::Common, {mode}); }

}  // namespace Screens
}  // namespace QuilloryUI
