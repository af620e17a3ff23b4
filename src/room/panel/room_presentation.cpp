/*
 * Plays the timed scenes of a room level on parts found by name in the panel: the two opening
 * banners, the win and the failure. The openings share one banner sequence, and a new one replaces
 * the one that is running. The win and the failure raise BehaviourMask at their start and lower it
 * when their button appears. A flag remembers that the failure is up, and both the win and the
 * revert clear it through HideGameOver.
 */
#include "room/panel/room_presentation.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/scene/part.h"
#include "engine/tween/tweens.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_manager.h"
#include "guides/guide_mask_panel.h"

using namespace Easings;
using namespace Tweens;

namespace {

// The node is activated before it plays, and the track is handed back so that a caller can wait
// for its end.
TrackEntry& Show(SkeletonGraphic& skeleton, std::string_view animation) {
  skeleton.GetNode().SetActive(true);
  return skeleton.Play(animation);
}

}  // namespace

RoomPresentation::RoomPresentation(const Object& owner, Node& panel)
    : Object(PartOf{owner}),
      _panel(panel),
      StickerInSceneItems(FindPart<Node>(panel, "StickerInSceneItems")),
      StickerSoloSV(FindPart<CanvasGroup>(panel, "StickerSoloSV")),
      BehaviourMask(FindPart<Node>(panel, "BehaviourMask")),
      ComeOutAnimRoot(FindPart<Node>(panel, "ComeOutAnimRoot")),
      imgComeoutBg(FindPart<Image>(panel, "imgComeoutBg")),
      ComeoutAnim(FindPart<SkeletonGraphic>(panel, "ComeoutAnim")),
      Button_GameOver(FindPart<SkeletonGraphic>(panel, "Button_GameOver")),
      GameOverRabbitAnim(FindPart<SkeletonGraphic>(panel, "GameOverRabbitAnim")),
      ImgTaizi(FindPart<Image>(panel, "ImgTaizi")) {}

void RoomPresentation::PlayCleanModeComeOutAnim(Action onEnded) {
  constexpr float kRoomDrop = 321;
  constexpr float kBelowTray = 200;
  constexpr float kSlideAt = 1;
  constexpr float kSlideSeconds = 1;
  constexpr float kBannerAt = 1.3f;

  const Sequence slides(this);
  // Drops the node at once and lets it rise to where it stood between seconds 1 and 2. The resting
  // height has to be read before the drop, since it is the target of the tween.
  const auto slideUp = [&](Node& node, float drop) {
    const float restingY = node.AnchoredPosition().y;
    node.SetAnchoredY(restingY - drop);
    slides.Insert(kSlideAt, AnchorPosY(node, restingY, kSlideSeconds).SetEase(InOutSine));
  };
  slideUp(StickerInSceneItems, kRoomDrop);
  for (const char* name : {"btnGenerateNewRoomItem", "CleanModeTools"}) {
    slideUp(FindPart<Node>(_panel, name), StickerSoloSV.GetNode().Size().y + kBelowTray);
  }
  // Kept so that the second intro can bring these nodes to rest at once, should they still be
  // sliding.
  _slideIn = slides;
  PlayBanner("qingsao", kBannerAt, std::move(onEnded));
}

void RoomPresentation::PlayUnpackModeComeOutAnim(Action onEnded) {
  // In a room without any mess the first intro is still playing.
  _slideIn.Complete();
  PlayBanner("shouna", 0, std::move(onEnded));
}

void RoomPresentation::PlayBanner(const char* animation, float delay, Action onEnded) {
  constexpr float kFadeInSeconds = 0.7f;
  constexpr float kStaySeconds = 2.3f;
  constexpr float kFadeOutSeconds = 0.33f;
  constexpr float kTitleAfter = 0.36f;

  // It takes all touches from the start, so that nothing is cleaned before the tutorial can point at it.
  ComeOutAnimRoot.SetActive(true);
  // Clears what a banner cut short may have left on the screen.
  ComeoutAnim.GetNode().SetActive(false);
  imgComeoutBg.SetAlpha(0);
  // If the earlier title has not started yet, its callback dies with the sequence, and so its
  // onEnded does not run.
  _banner.Kill();
  _banner = Sequence(this)
                .AppendInterval(delay)
                .Append(Fade(imgComeoutBg, 1, kFadeInSeconds).SetEase(InOutSine))
                .AppendInterval(kStaySeconds)
                .Append(Fade(imgComeoutBg, 0, kFadeOutSeconds).SetEase(InOutSine))
                .InsertCallback(delay + kTitleAfter, [this, animation, onEnded] {
                  Show(ComeoutAnim, animation).OnComplete(this, [this, onEnded] {
                    // Hidden before onEnded runs, so that IsPlayingIntro is already false there
                    // and a banner started from within it is not switched off again.
                    ComeOutAnimRoot.SetActive(false);
                    onEnded();
                  });
                });
}

void RoomPresentation::PlayGameWinAnimation() {
  constexpr float kRibbonAt = 0.7f;
  constexpr float kSinkAt = 2.866f;
  constexpr float kButtonAt = 3.133f;
  constexpr float kRoomSinkShare = 0.15f;  // of the panel's height

  // A failure that is still up has its button and rabbit removed first. The result does not matter
  // here, because the tray is about to fade anyway.
  HideGameOver();
  auto& hint = FindPart<CanvasGroup>(_panel, "btnHint");
  Fade(hint, 0, 0.3f).OnComplete([&hint] { hint.GetNode().SetActive(false); });
  Audio::PlaySound("SoundEffect_LevelCompleted");
  BehaviourMask.SetActive(true);

  // The target is worked out when the sequence is built, not when the sinking starts, so the tray
  // and the room should be at rest by the time of this call. On a panel 2000 units high the room
  // sinks by 2000 * 0.15 = 300.
  const auto sink = [](Node& node, float depth, float seconds) {
    return AnchorPosY(node, node.AnchoredPosition().y - depth, seconds).SetEase(InOutQuad);
  };
  Node& tray = StickerSoloSV.GetNode();
  Sequence(this)
      .InsertCallback(kRibbonAt, [this] { Show(FindPart<SkeletonGraphic>(_panel, "RibbonAnim"), "animation"); })
      .Insert(kSinkAt, sink(tray, tray.Size().y * _panel.LocalScale().x, 2))
      .Insert(kSinkAt, sink(StickerInSceneItems, _panel.Size().y * kRoomSinkShare, 1.9f))
      .Insert(kButtonAt, Fade(StickerSoloSV, 0, 0.866f).SetEase(InOutQuad))
      .InsertCallback(kButtonAt, [this] {
        Show(FindPart<SkeletonGraphic>(_panel, "Button_GameWin"), "chenggong");
        // Touches return with the button at 3.133 seconds, although the tray goes on sinking until
        // 4.866.
        BehaviourMask.SetActive(false);
      });
}

Task<> RoomPresentation::PlayGameOverAnimation(Action showFaults) {
  constexpr float kPauseSeconds = 0.3f;
  constexpr float kTrayFadeSeconds = 0.9f;

  Audio::PlaySound("SoundEffect_StageGoalCompleted");
  // Stays true after the animation has ended, until HideGameOver clears it. It is what tells the
  // revert that there is something to undo.
  _isDuringGameOverAnimation = true;
  BehaviourMask.SetActive(true);
  co_await Seconds(kPauseSeconds);

  // These fades run alongside the wait below, which lasts as long as the longer of the two. With
  // the opening pause the button appears after 1.2 seconds.
  Fade(StickerSoloSV, 0, kTrayFadeSeconds).SetEase(InOutSine);
  Fade(ImgTaizi, 1, 0.5f).SetEase(InOutQuad);
  showFaults();
  co_await Seconds(kTrayFadeSeconds);

  Show(Button_GameOver, "shibai_come_out");
  // Queued behind the entrance, so the loop takes over when that has played.
  Button_GameOver.Queue("shibai_loop", true);
  Show(GameOverRabbitAnim, "come_out");
  GameOverRabbitAnim.Queue("loop", true);
  BehaviourMask.SetActive(false);
  ShowGameOverGuideOnce();
}

void RoomPresentation::ShowGameOverGuideOnce() {
  constexpr Vec2 kAboveButton{0, 100};
  // Reads the old value and marks the guide as seen in one step. Saving straight away means that
  // it does not come back even if the game closes while it is showing.
  if (std::exchange(PlayerDataManager::playerGameData().completedUncorrectRoomItemPosGuide, true)) return;
  PlayerDataManager::Save();

  // The text says that the blinking items stand in unsuitable places and asks the player to move
  // them, so it relies on showFaults having made them blink.
  GuideData step =
      GuideData::EmptyGuide("正在闪烁的这些物品，目前放的位置不太合理。把它们放到更合适的位置上吧~", {&_panel});
  step.talkingPos = Vec2(Button_GameOver.GetNode().LocalPosition()) + kAboveButton;
  QuilloryUI::GuideMaskPanel::GuideEmpty(step);
  GuideManager::StartGuide(GuideManager::Mode2IncorrectRoomItemPosGuide);
}

Task<> RoomPresentation::RevertGameOverAnimationIfNeeded() {
  constexpr float kTrayFadeSeconds = 0.8f;
  // Without a failure on the screen nothing happens, so this can be called before any change to
  // the room.
  if (!HideGameOver()) co_return;

  BehaviourMask.SetActive(true);
  Fade(StickerSoloSV, 1, kTrayFadeSeconds).SetEase(InOutSine);
  Fade(ImgTaizi, 0, 0.5f).SetEase(InOutQuad);
  co_await Seconds(kTrayFadeSeconds);
  BehaviourMask.SetActive(false);
}

bool RoomPresentation::HideGameOver() {
  Button_GameOver.GetNode().SetActive(false);
  GameOverRabbitAnim.GetNode().SetActive(false);
  // The first call after a failure returns true and the next one false, so the undoing runs once.
  return std::exchange(_isDuringGameOverAnimation, false);
}
