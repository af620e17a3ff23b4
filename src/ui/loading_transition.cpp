/*
 * Plays the animated passage from a panel to the selected level. `Play` runs clip "1", or skips
 * it, then loops clip "2" while the preload opens the next screen on the layer below. When that
 * screen reports ready, `Reveal` plays clip "3" and fades the whole group out. The hint runs
 * beside this as a task that `Reveal` cancels. Sky, clips, hint list and preloaded panel each look
 * up the selected level id afresh, so they agree only while that id stays the same.
 */
#include "ui/loading_transition.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/tween/tweens.h"
#include "foundation/global_configuration.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "ui/screens.h"

namespace {

constexpr float kHintFadeSeconds = 0.2f;
/// The pieces of the loading scene that rise from below the screen.
constexpr const char* kRisingBones[] = {"moon", "birds"};

bool IsRoomSelected() { return Utility::LevelId2GameMode(PlayerDataManager::selectedLevelId()) == GameMode::Unpack; }

std::string NextHint() {
  PlayerGameData& save = PlayerDataManager::playerGameData();
  // Only the chosen branch is evaluated, so the other mode's hint index is not asked for.
  return IsRoomSelected() ? GlobalConfiguration::UnPackHint[save.GetNextLoadingHintIndex(GameMode::Unpack)]
                          : GlobalConfiguration::DayDreamHint[save.GetNextLoadingHintIndex(GameMode::Level)];
}

}  // namespace

LoadingTransition::Preload LoadingTransition::OfSelectedLevel(OpenGameMainMode2PanelFrom from) {
  return [from](Action whenReady) {
    // Generic because the two screens have different panel types. It runs once per call, so
    // `whenReady` can be moved.
    const auto preload = [&](auto& level) {
      level.GetNode().SetAsFirstSibling();  // the opener may share its layer
      level.PreLoadAsync(std::move(whenReady));
    };
    if (IsRoomSelected()) {
      preload(Panels::Open(QuilloryUI::Screens::GameMainMode2, UILayer::BelowBackground, {from}));
    } else {
      preload(Panels::Open(QuilloryUI::Screens::GameMain, UILayer::BelowBackground));
    }
  };
}

void LoadingTransition::ShowIdleSky() {
  Bg->SetSprite(loader_.Load<Texture>("transition", IsRoomSelected() ? "DaySky" : "NightSky"));
  reqiqiuAnim->GetNode().SetActive(IsRoomSelected());
  Animate("beijing", true);
}

void LoadingTransition::Play(Preload preload, Action onEnd, Intro intro) {
  constexpr float kBalloonRiseSeconds = 0.8f;

  Audio::PlaySound("SoudEffect_EnterLevel");
  Node& balloon = reqiqiuAnim->GetNode();
  // The balloon climbs by its own height from where it stands: at y -300 with a height of 500 it
  // stops at 200.
  Tweens::LocalMoveY(balloon, balloon.LocalPosition().y + balloon.Size().y, kBalloonRiseSeconds)
      .SetEase(Easings::InOutSine);
  hint_ = ShowHint();

  const auto load = [this, preload, onEnd] {
    Animate("2", true);
    // The screen may be ready after this panel has gone. The handle is then empty, and neither
    // `Reveal` nor `onEnd` runs.
    preload([self = Handle(this), onEnd] {
      if (self) self->Reveal(onEnd);
    });
  };
  if (intro == Intro::Play) {
    Animate("1").OnComplete(this, load);
  } else {
    load();
  }
}

TrackEntry& LoadingTransition::Animate(std::string_view phase, bool loop) {
  TransitionAnim->GetNode().SetActive(true);
  const std::string suffix = Utility::LevelId2TransitionAnimSuffix(PlayerDataManager::selectedLevelId());
  return TransitionAnim->Play(std::string(phase) + suffix, loop);
}

Task<> LoadingTransition::ShowHint() {
  constexpr double kDelaySeconds = 0.4;
  co_await UnscaledSeconds(kDelaySeconds);
  // Text over the moon or the balloon cannot be read, so the hint waits in its low place until they have risen past.
  co_await Until([this] { return !IsHintCrossed(); });
  txtHint->SetText(NextHint());
  Tweens::Fade(*txtHint, 1, kHintFadeSeconds);
}

bool LoadingTransition::IsHintCrossed() const {
  const Rect hint = txtHint->GetNode().WorldBounds();
  const auto crosses = [&](const SkeletonGraphic& art, std::string_view bone) {
    // Inactive art has no bounds and crosses nothing, so a balloon that `ShowIdleSky` switched off
    // does not hold the hint back.
    const std::optional<Rect> drawn = art.IsActiveAndEnabled() ? art.DrawnBounds(bone) : std::nullopt;
    return drawn && drawn->Overlaps(hint);
  };
  return crosses(*reqiqiuAnim, "root") ||
         std::ranges::any_of(kRisingBones, [&](const char* bone) { return crosses(*TransitionAnim, bone); });
}

void LoadingTransition::Reveal(Action onEnd) {
  hint_.Cancel();  // a quick load can be over before the hint is due
  Tweens::Fade(*txtHint, 0, kHintFadeSeconds);
  // The fade takes as long as the clip, so both finish together. With the cubic ease the sky stays
  // dense at first: halfway through, only an eighth of the fade is done.
  const float seconds = Animate("3").OnComplete(this, std::move(onEnd)).animation->duration;
  Tweens::Fade(*group_, 0, seconds).SetEase(Easings::InCubic);
}
