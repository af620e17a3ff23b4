/*
 * Takes a level from loading to leaving. PreLoadAsync reads the progress, loads the textures,
 * builds the stickers and applies the difficulty, then reports back and starts play after a pause.
 * From then on the parts run the game, and the panel steps in when the difficulty changes or the
 * player goes home. Play time is added to the level's save data from OnInit until GoBackHomePage
 * or another caller stops it.
 */
#include "collage/game_main_panel.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/asset_name.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "guides/guide_manager.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/exit_game_transition_panel.h"

namespace QuilloryUI {

PlayerLevelData& GameMainPanel::LevelData() const {
  return PlayerDataManager::playerGameData().GetLevelData(levelConfig->LevelId);
}
Difficulty GameMainPanel::ChosenDifficulty() const {
  return PlayerDataManager::playerGameData().selectedDifficultyV2.Value();
}

void GameMainPanel::OnInit() {
  // Set before the parts are initialised and the play time is counted, as LevelConfig() and
  // LevelData() dereference this pointer.
  levelConfig = &Quillory::CurrLevelConf();
  chapter_ = &Quillory::CurrDayDreamChapterConf();
  layerOffset_ = LayerOffsetOf(levelConfig->LevelId);

  Button_GoBack->onClick.Register(this, [this] { GoBackHomePage(); });
  Button_SettingButton->onClick.Register(this, [] { Panels::Open(Screens::Setting, UILayer::PopUp); });
  PlayerDataManager::playerGameData().selectedDifficultyV2.Register(
      this, [this](Difficulty before, Difficulty now) { OnDifficultyChanged(before, now); });
  tray.Init();
  camera.Init();
  selection.Init();
  hints.Init();
  finale.Init();
  StartCountingPlayTime();
}

void GameMainPanel::OnClose() {
  GuideManager::EndAllGuides();
  loader.Recycle();
}

void GameMainPanel::StartCountingPlayTime() {
  static constexpr float saveDataTargetTime = 1;
  // The timer lives inside the mutable lambda and survives from frame to frame. Play time grows
  // each frame, but the save is written only when the timer reaches one second, which spares a
  // write per frame.
  computeGameDurationHandler = Time::EveryFrame().Register(this, [this, timer = 0.f]() mutable {
    LevelData().playerLevelLogData.dayDream_timelength += Time::Delta();
    timer += Time::Delta();
    if (timer < saveDataTargetTime) return;
    timer = 0;
    PlayerDataManager::Save();
  });
}

Task<> GameMainPanel::PreLoadAsync(Action callBack) {
  constexpr float kTransitionSeconds = 1.2f;
  constexpr float kGlideDelaySeconds = 0.6f;

  sections.ReadProgress();
  co_await PreloadRes();
  co_await sections.GenerateStickerBySaveFile();
  sections.SyncStickerStatusBySaveFile();
  // Passing the same difficulty twice applies the whole view without logging a switch.
  UpdateViewByDifficultySetting(ChosenDifficulty(), ChosenDifficulty());
  tray.InitialzeGameUI();
  camera.ClampRoomPosAndScale();
  slots.PrepareForDropAnimIfNeeded();
  // The opener hears that the level is built before the waits: play starts 1.2 seconds later, and
  // the glide to the section 0.6 seconds after that, 1.8 in all.
  if (callBack) callBack();

  co_await Seconds(kTransitionSeconds);
  StartGame();
  co_await Seconds(kGlideDelaySeconds);
  // The first play and a finale both hold the view still.
  if (camera.magnifierEnabled) camera.StartUpdateSectionCenterAnim(true);
}

Task<> GameMainPanel::PreloadRes() {
  for (const cfg::mode1::Section* section : levelConfig->SectionIds_Ref) {
    for (const std::string& id : section->StickerIds) {
      loader.Queue<Texture>("stickersolo", AssetName::StickerSoloAsset(id));
      loader.Queue<Texture>("stickerinscene", AssetName::StickerInSceneAsset(id));  // every peel needs it
      if (Quillory::TbSticker().Get(id).HasAnimation)
        loader.Queue<SkeletonData>("anim", AssetName::StickerInSceneAnimAsset(id));
    }
  }
  loader.Queue<Texture>("roombg", AssetName::RoomBg(levelConfig->LevelId));
  co_await loader.LoadQueued();
  backdrop.Show();
  co_await EndOfFrame();
  Audio::PlayMusic(levelConfig->Music);
}

void GameMainPanel::PlayComeOutAnim() {
  constexpr float kDelaySeconds = 1;
  After(this, kDelaySeconds, [this] { StartGame(); });
}

void GameMainPanel::StartGame() {
  slots.PlayStickerInSceneDropAnimIfNeeded();
  ComeOutAnimRoot->SetActive(false);
  Panels::Close<BehaviourMaskPanel>();
  // A level that was left in the pause between two sections, or with red stickers, comes back with a full section.
  if (slots.FirstEmpty()) {
    tutorials.OnLevelStarted();
  } else {
    sections.TryRunNextSectionOrWin();
  }
}

void GameMainPanel::GoBackHomePage() {
  // Only the first call gets through. A second press during the transition would open another one
  // on top.
  if (std::exchange(isLeaving_, true)) return;
  // The handle guards against the panel being gone by the time this runs; the level selection
  // opens either way.
  const auto showSelection = [self = Handle(this)] {
    if (self) self->CloseSelf();
    Panels::Open(Screens::SelectGameMode, UILayer::Common);
  };
  Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {showSelection});
  PlayerDataManager::selectedLevelId() = -1;
  StopCountingPlayTime();
}

void GameMainPanel::OnDifficultyChanged(Difficulty oldDifficulty, Difficulty difficulty) {
  if (finale.HasBegun()) return;  // an earlier change has won the level, and the settings are still open over it
  // Restarting the section is held back while the intro guide runs; the remaining steps still
  // apply.
  if (!GuideManager::InGuide(GuideManager::LayerIntro1Guide)) selection.RestartSection();
  // Ends a running pulse before the buttons are swapped, since the hard difficulty offers the
  // blueprint instead.
  hints.TryCompleteHint();
  UpdateViewByDifficultySetting(oldDifficulty, difficulty);
  sections.TryRunNextSectionOrWin();  // a section that only its order held open is now complete
}

void GameMainPanel::UpdateViewByDifficultySetting(Difficulty oldDifficulty, Difficulty difficulty) {
  // Easy keeps no selected slot and no warnings, so what a harder difficulty left behind is
  // cleared before the slots are shown and sorted anew.
  if (difficulty == Difficulty::Easy) {
    selection.UpdateSelectedStickerInScene(nullptr);
    slots.CompleteAllWarningStickerInScene();
    slots.ClearAllCauseStickerInSceneHideItem();
  }
  slots.UpdateHardModeStickerInSceneActive();
  slots.ResortStickerInRoomRenderQueue();
  // Swaps the hint button for the one that fits the saved choice, and closes an open blueprint
  // when that choice is no longer Hard.
  hints.ShowButton(true);

  LevelData().playerLevelProgressData.lastPlayedDifficulty = difficulty;
  if (oldDifficulty != difficulty)
    AppendLog(fmt::format("switch_difficulty:{}_{}", NameOf(oldDifficulty), NameOf(difficulty)));
  PlayerDataManager::Save();
}

void GameMainPanel::SetControlsEnabled(bool enabled) {
  // PreLoadAsync reads this flag too: while it is off, the opening glide to the section is
  // skipped.
  camera.magnifierEnabled = enabled;
  tray.SetScrollable(enabled);
  hints.ShowButton(enabled);
  Button_SettingButton->GetNode().SetActive(enabled);
  selection.btnRestart->GetNode().SetActive(enabled);
}

void GameMainPanel::ShowStickerName(const cfg::mode1::Sticker& sticker) {
  StickerName->Appear(TextOf(sticker.Description_Ref));
}

void GameMainPanel::Update() {
  selection.CheckPressOutside();

  if (Input::KeyDown("R")) finale.PlayGameOverAnimation();
  if (Input::KeyDown("T")) finale.PlayGameOverAnimationInIrregularMode(false);
  if (Input::KeyDown("Y")) finale.PlayGameOverAnimationInFrameMode();
  if (Input::KeyDown("U")) tutorials.TryCompleteMultiTouchGuide();
}

}  // namespace QuilloryUI
