/*
 * Takes the player from a pressed entrance to the next screen. `LeaveMenusFor` blocks input first
 * and then starts two transitions, that of the level selection and that of the mode selection
 * which holds it. `PreloadOf` chooses what is loaded for the type of entry, and the tweens at the
 * end animate the node they are given.
 */
#include "menus/selection/entering.h"

#include "clock/clock_mode_panel.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "menus/selection/select_game_mode_panel.h"
#include "ui/dialogs/behaviour_mask_panel.h"

namespace QuilloryUI {

void LeaveMenusFor(EnterGameType type) {
  Log::Info("选择了{}关卡", PlayerDataManager::selectedLevelId());
  // The mode selection has to be open at this point, and the selected level already set.
  SelectGameModePanel* modeSelection = Panels::Get<SelectGameModePanel>();
  Panels::Open<BehaviourMaskPanel>(UILayer::InputMask);
  modeSelection->LevelSelection()->PlayTransition2GameAnim(type, false);
  modeSelection->PlayTransition2GameAnim(type, false);
}

LoadingTransition::Preload PreloadOf(EnterGameType type) {
  if (type != EnterGameType::ClockMode) return LoadingTransition::OfSelectedLevel();
  // The clock panel opens only when the returned function is called, not when the preload is
  // chosen.
  return [](Action whenReady) {
    Panels::Open<ClockModePanel>(UILayer::BelowBackground).PreloadAsync(std::move(whenReady));
  };
}

void AddEnterClockTrack() {
  const ClockMode mode = PlayerDataManager::playerGameData().clockModeSettingData.selectedClockMode;
  EventTrackManager::AddEventTrack("EventEnterClock",
                                   {{"mode", NameOf(mode)}, {"level_id", EventTrackManager::SelectedLevelText()}});
}

void PlayPressAnimation(Node& entrance) {
  constexpr float kPressedScale = 0.95f;
  constexpr float kMoveSeconds = 0.166f;
  constexpr float kHoldSeconds = 0.1f;
  // Lasts 0.166 + 0.1 + 0.166 = 0.432 seconds, which is shorter than `kFallStart`.
  Sequence(entrance)
      .Append(Tweens::Scale(entrance, kPressedScale, kMoveSeconds).SetEase(Easings::InOutSine))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::Scale(entrance, 1, kMoveSeconds).SetEase(Easings::OutSine));
}

Sequence HopAndFall(Node& node, float endY) {
  constexpr float kHopHeight = 50;
  constexpr float kHopSeconds = 0.333f;
  // The hop fills the last 0.333 of the first 0.566 seconds, so the node waits 0.233 seconds, and
  // the fall ends at 0.866.
  return Sequence(node)
      .AppendInterval(kFallStart - kHopSeconds)
      .Append(Tweens::AnchorPosY(node, node.AnchoredPosition().y + kHopHeight, kHopSeconds).SetEase(Easings::OutSine))
      .Append(Tweens::AnchorPosY(node, endY, kFallSeconds).SetEase(Easings::InOutSine));
}

}  // namespace QuilloryUI
