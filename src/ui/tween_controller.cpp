/*
 * Keeps running tweens under unique names so that they can be killed or completed by name. A tween
 * that completes takes itself off the list through the callback set in `RegisterTween`. Killing or
 * completing an unknown name throws.
 */
#include "ui/tween_controller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/part.h"

void TweenController::RegisterTween(const std::string& animName, Tween tween) {
  if (animName.empty() || !tween) throw std::invalid_argument("Tween name or tween is null");
  // A new tween replaces the one of the same name, which keeps names unique for `Require`.
  if (PlayingAnimation(animName)) Kill(animName);
  _playingTweens.push_back({animName, tween});
  tween.OnComplete([self = Handle(this), animName] {
    // The handle covers a controller that has gone before its tween ends, and the name check keeps
    // `UnRegisterTween` from throwing for an entry already removed.
    if (self && self->PlayingAnimation(animName)) self->UnRegisterTween(animName);
  });
}

void TweenController::UnRegisterTween(const std::string& animName) { _playingTweens.erase(Require(animName)); }

bool TweenController::PlayingAnimation(const std::string& animName) const {
  return std::ranges::count(_playingTweens, animName, &TweenInfo::tweenName) > 0;
}

void TweenController::Kill(const std::string& animName) {
  Require(animName)->tween.Kill();
  UnRegisterTween(animName);
}

void TweenController::Complete(const std::string& animName, bool withCallback) {
  Require(animName)->tween.Complete(withCallback);
}

void TweenController::Clear() {
  // Kills the tweens directly, because `Kill` by name would erase entries from the vector during
  // the loop.
  for (const TweenInfo& info : _playingTweens) info.tween.Kill();
  _playingTweens.clear();
}

std::vector<TweenInfo>::iterator TweenController::Require(const std::string& animName) {
  const auto info = std::ranges::find(_playingTweens, animName, &TweenInfo::tweenName);
  if (info == _playingTweens.end()) throw std::out_of_range("No tween found with name: " + animName);
  return info;
}

void Extensions::RegisterToController(Tween tween, const std::string& animName, const Component& registerTo) {
  FindPart<TweenController>(registerTo.GetNode()).RegisterTween(animName, std::move(tween));
}
