#pragma once

#include <array>

#include "clock/clock_page.h"
#include "clock/completed_scene.h"
#include "engine/canvas/canvas_group.h"
#include "ui/loading_transition.h"

namespace QuilloryUI {

struct ClockModePanelData {};

/// The focus clock: a clock, a pomodoro or a stopwatch over the finished scene of the selected level.
///
/// Attributes: `nightCloud` and `dayCloud`, the clouds at the foot of a collage level and of a room.
class ClockModePanel : public PanelOf<ClockModePanelData> {
 public:
  /// Builds the scene, a piece each frame. The opener's transition covers the screen until `callBack` runs.
  Task<> PreloadAsync(Action callBack);
  /// Opens the page that the settings name, afresh, and starts their sound.
  void ChangeMode();

  void Configure(const Attributes& attributes) override;

 private:
  void OnInit() override;
  bool IsRoom() const { return mode_ == GameMode::Unpack; }
  /// In the order of `ClockMode`.
  std::array<ClockPage*, 3> Pages() const { return {ClockModePage, PomodoroModePage, StopWatchModePage}; }
  Task<> PreloadAsMode1();
  Task<> PreloadAsMode2();
  void FillScreenWithFramedPicture();

  void GoBackHomePage();
  void Adjust();
  void Restart();
  void RestartRoom();
  void PlayTransition2GameAnim(OpenGameMainMode2PanelFrom from);

  Part<LoadingTransition> Loading{this, "Loading"};
  Part<Node> MeteorAnimation{this, "MeteorAnimation"};
  Part<Image> imgCloud{this, "imgCloud"};
  Part<Image> imgFrameModeBg{this, "imgFrameModeBg"};
  /// The stand, which carries the scene.
  Part<Node> imgTaizi{this, "imgTaizi"};
  Part<Node> standPicture_{this, "Stand"};
  Part<Node> FrameModeFrame{this, "FrameModeFrame"};
  Part<Image> Room{this, "Room"};
  Part<Node> RoomItemRoot{this, "RoomItemRoot"};
  Part<Image> SelectedRoomBgCover{this, "SelectedRoomBgCover"};
  Part<ClockPage> ClockModePage{this, "ClockModePage"};
  Part<ClockPage> PomodoroModePage{this, "PomodoroModePage"};
  Part<ClockPage> StopWatchModePage{this, "StopWatchModePage"};
  Part<CanvasGroup> pagesGroup_{this, "Pages"};
  Part<CanvasGroup> TopButtons{this, "TopButtons"};
  Part<Button> btnBack{this, "btnBack"};
  Part<Button> btnRestart{this, "btnRestart"};
  Part<Button> btnContinue{this, "btnContinue"};

  std::array<Sprite, 2> BgCloudSprites;
  Loader loader;
  GameMode mode_ = GameMode::Level;
  bool isLeaving_ = false;
};

}  // namespace QuilloryUI
