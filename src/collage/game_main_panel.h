#pragma once

#include "collage/parts/finale.h"
#include "collage/parts/hints.h"
#include "collage/parts/level_tutorials.h"
#include "collage/parts/pasting.h"
#include "collage/parts/room_backdrop.h"
#include "collage/parts/room_camera.h"
#include "collage/parts/room_slots.h"
#include "collage/parts/section_flow.h"
#include "collage/parts/slot_selection.h"
#include "collage/parts/sticker_tray.h"
#include "config/vectors.h"
#include "foundation/level_queries.h"
#include "foundation/player_level_data.h"
#include "ui/screens.h"
#include "ui/widgets/sticker_name_controller.h"

namespace QuilloryUI {

/// One collage level: stickers are dragged from the tray onto their silhouettes in the room, section by section.
///
/// The panel itself loads the level, starts it and leaves it. Everything else is the business of one of its parts. It
/// keeps the level and the chapter that were selected when it opened, as the selection is cleared before it closes.
class GameMainPanel : public LevelScreen<GameMainPanelData> {
 public:
  Task<> PreLoadAsync(Action callBack) override;
  /// Starts the level a second from now, for an opener that builds it in some other way.
  void PlayComeOutAnim();
  void GoBackHomePage();
  /// The curtain is closing on it.
  bool IsLeaving() const { return isLeaving_; }

  const cfg::mode1::Level& LevelConfig() const { return *levelConfig; }
  const cfg::mode1::Chapter& Chapter() const { return *chapter_; }
  /// Where the level lies in the scene of its group; zero without one.
  Vec2 LayerOffset() const { return layerOffset_; }
  PlayerLevelData& LevelData() const;
  Difficulty ChosenDifficulty() const;

  void AppendLog(std::string_view entry) const { LevelData().playerLevelLogData.AppendLogAndSave(entry); }
  void StopCountingPlayTime() { computeGameDurationHandler.Unregister(); }
  /// Panning, pinching, scrolling and every button but the way back.
  void SetControlsEnabled(bool enabled);
  void ShowStickerName(const cfg::mode1::Sticker& sticker);
  void HideStickerName() { StickerName->Disappear(); }

  void Update() override;
  void LateUpdate() override { selection.CheckSelectedStickerInSceneChange(); }

  Loader loader;
  SectionFlow sections{*this};
  RoomBackdrop backdrop{*this};
  RoomSlots slots{*this};
  RoomCamera camera{*this};
  StickerTray tray{*this};
  Pasting pasting{*this};
  SlotSelection selection{*this};
  Hints hints{*this};
  LevelTutorials tutorials{*this};
  Finale finale{*this};
  Part<Button> Button_GoBack{this, "Button_GoBack"};

 private:
  void OnInit() override;
  void OnClose() override;
  void StartCountingPlayTime();
  Task<> PreloadRes();
  void StartGame();
  void OnDifficultyChanged(Difficulty oldDifficulty, Difficulty difficulty);
  void UpdateViewByDifficultySetting(Difficulty oldDifficulty, Difficulty difficulty);

  Part<Button> Button_SettingButton{this, "Button_SettingButton"};
  Part<StickerNameController> StickerName{this, "StickerName"};
  /// Takes the touches until play starts.
  Part<Node> ComeOutAnimRoot{this, "ComeOutAnimRoot"};
  const cfg::mode1::Level* levelConfig = nullptr;
  const cfg::mode1::Chapter* chapter_ = nullptr;
  Vec2 layerOffset_{0};
  Subscription computeGameDurationHandler;
  bool isLeaving_ = false;
};

}  // namespace QuilloryUI
