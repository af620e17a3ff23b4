#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

struct TweenInfo {
  std::string tweenName;
  Tween tween;
};

/// Keeps the tweens of its node under names. Acting on a name that is not registered throws.
class TweenController : public Component {
 public:
  /// Kills an earlier tween of that name. The name goes when the tween completes.
  void RegisterTween(const std::string& animName, Tween tween);
  /// Forgets the name and leaves its tween alone.
  void UnRegisterTween(const std::string& animName);
  bool PlayingAnimation(const std::string& animName) const;
  void Kill(const std::string& animName);
  /// Without its callbacks, the name stays.
  void Complete(const std::string& animName, bool withCallback);
  void Clear();

  void OnDestroy() override { Clear(); }

 private:
  std::vector<TweenInfo>::iterator Require(const std::string& animName);

  std::vector<TweenInfo> _playingTweens;
};

namespace Extensions {

void RegisterToController(Tween tween, const std::string& animName, const Component& registerTo);

}  // namespace Extensions
