#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/core/task.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

/// The set pieces of a room level: the banners that open its two stages, the win, and the failure.
class RoomPresentation : public Object {
 public:
  RoomPresentation(const Object& owner, Node& panel);

  /// `onEnded` runs when the banner has gone, unless another intro has taken its place.
  void PlayCleanModeComeOutAnim(Action onEnded);
  void PlayUnpackModeComeOutAnim(Action onEnded);
  bool IsPlayingIntro() const { return ComeOutAnimRoot.IsActiveSelf(); }
  void PlayGameWinAnimation();

  /// Every finished room counts as won, so the game never shows these. `showFaults` runs as the tray begins to fade.
  Task<> PlayGameOverAnimation(Action showFaults);
  Task<> RevertGameOverAnimationIfNeeded();

 private:
  void PlayBanner(const char* animation, float delay, Action onEnded);
  /// Whether it was showing.
  bool HideGameOver();
  void ShowGameOverGuideOnce();

  Node& _panel;
  Node& StickerInSceneItems;
  CanvasGroup& StickerSoloSV;
  Node& BehaviourMask;
  Node& ComeOutAnimRoot;
  Image& imgComeoutBg;
  SkeletonGraphic& ComeoutAnim;
  SkeletonGraphic& Button_GameOver;
  SkeletonGraphic& GameOverRabbitAnim;
  Image& ImgTaizi;
  Tween _slideIn;
  Tween _banner;
  bool _isDuringGameOverAnimation = false;
};
