#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

/// A handle to an animation that plays from the moment it is made, and ends with its owner.
///
/// Dropping the handle lets it play on. Every operation is harmless on an empty or finished tween.
class Tween {
 public:
  static constexpr int kForever = -1;

  /// Sets the animated value for an eased progress.
  using Applier = std::function<void(float)>;

  Tween() = default;
  /// `begin` runs once, when the delay is over, so that it can read the starting value. The curve is out-quad.
  Tween(Lifetime owner, float seconds, std::function<Applier()> begin);

  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Adds to the actions that run at the end.
  Tween OnComplete(Action action) const;

  /// Whether it has yet to end.
  bool IsActive() const;
  /// Stops it where it is. No callback runs.
  void Kill() const;
  /// Jumps to the end. An endless tween has none, and goes on.
  void Complete(bool withCallbacks = true) const;
  /// Stops it and returns every value to where it began, even after it has ended.
  void Rewind() const;

  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class Sequence;
  std::shared_ptr<detail::TweenState> state_;
};

/// Tweens, pauses and callbacks on one timeline. A tween takes its easing, delay and loops before it is added.
class Sequence : public Tween {
 public:
  explicit Sequence(Lifetime owner);

  /// Starts when everything so far has ended.
  Sequence Append(Tween tween) const;
  /// Starts together with what was appended last, be that a tween, a pause or a callback.
  Sequence Join(Tween tween) const;
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Action action) const;
  Sequence InsertCallback(float atSeconds, Action action) const;

  float Duration() const;

 private:
  Tween Callback(Action action) const;
};

namespace Tweens {

/// Moves a value from what `get` gives at the start to `end`.
template <class T, class Get, class Set>
Tween To(Lifetime owner, Get get, Set set, T end, float seconds) {
  return Tween(std::move(owner), seconds, [=]() -> Tween::Applier {
    return [set, end, start = T(get())](float t) { set(start * (1 - t) + end * t); };
  });
}

/// For the frame loop.
void Advance(float seconds);
size_t ActiveCount();

}  // namespace Tweens
