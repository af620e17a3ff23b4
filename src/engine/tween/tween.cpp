/*
 * Plays tweens and sequences from one list kept in the run state. Making a tween puts its state in
 * the list, which keeps it alive without a handle; Advance adds the frame time to each outermost
 * tween and plays it to its new time. PlayTo goes forward, runs begin and callbacks, and passes
 * through every cycle that the time covers. Pose, PoseInCycle and Undo only set values, for
 * backward cycles, restarts and rewinding. A tween put in a sequence leaves the list and is driven
 * by that sequence alone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/run_state.h"

namespace {
// Sums of frame times fall a hair short of round durations.
constexpr double kTolerance = 1e-5;
}  // namespace

/// A plain tween animates through `apply`, a sequence through its steps; a callback is an empty tween of no length.
struct detail::TweenState {
  struct Step {
    double start;
    std::shared_ptr<TweenState> tween;
  };

  bool IsStopped() const { return killed || owner.IsOver(); }
  bool IsActive() const { return !finished && !IsStopped(); }
  // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops make 6.5.
  double Length() const { return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops; }
  bool RunsBackward(int inCycle) const { return loopType == LoopType::Yoyo && inCycle % 2 == 1; }

  // Plays forward to a time since the tween was made. A callback may stop `root`, the outermost sequence.
  void PlayTo(double time, bool withCallbacks, const TweenState& root) {
    if (time < delay - kTolerance) return;
    // One call can cover several cycles. With duration 1, 3 loops and time 2.5, cycles 0 and 1 are
    // played to their ends and cycle 2 to 0.5.
    while (IsActive() && !root.IsStopped()) {
      const double local = time - delay - cycle * duration;
      const bool cycleEnds = local >= duration - kTolerance;
      PlayCycleTo(cycleEnds ? duration : std::max(local, 0.0), withCallbacks, root);
      // An endless tween of no length would never leave this loop, so it plays one cycle per call.
      if (!cycleEnds || !IsActive() || root.IsStopped() || (loops < 0 && duration <= 0)) return;
      if (++cycle == loops) return Finish(withCallbacks);
      if (!RunsBackward(cycle)) RestartSteps();
    }
  }

  void PlayCycleTo(double local, bool withCallbacks, const TweenState& root) {
    // The exchange makes begin run once only, so later loops start from the value that was read
    // the first time.
    if (begin) apply = std::exchange(begin, nullptr)();
    // A backward cycle of a sequence is only posed, so the callbacks in it do not run.
    if (apply || RunsBackward(cycle)) return PoseInCycle(RunsBackward(cycle) ? duration - local : local);
    // The steps are sorted, so the first that is not yet due ends the loop. The index stays usable
    // if a callback inserts steps and the vector grows.
    for (size_t i = 0; i < steps.size() && steps[i].start <= local + kTolerance && !IsStopped(); ++i) {
      steps[i].tween->PlayTo(local - steps[i].start, withCallbacks, root);
    }
  }

  void Finish(bool withCallbacks) {
    // Set before the actions run, so that they see the tween as ended.
    finished = true;
    if (!withCallbacks) return;
    for (const Action& action : std::vector(onComplete)) action();
  }

  void RestartSteps() {
    // Last to first, so that when several steps move one value, the start value of the earliest is
    // written last and stands.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      TweenState& tween = *step->tween;
      tween.RestartSteps();
      tween.PoseInCycle(0);
      tween.cycle = 0;
      tween.finished = false;
    }
  }

  // Sets the values that have been animated so far to those of a moment, and calls nothing.
  void PoseInCycle(double local) {
    if (owner.IsOver()) return;
    // The end is exactly 1 whatever the curve gives, and a duration of 0 is never divided by.
    if (apply) apply(local >= duration ? 1 : ease(static_cast<float>(local / duration)));
    // Steps still to come are undone before the begun ones are posed; the other way round, their
    // start values would overwrite the pose.
    for (auto step = steps.rbegin(); step != steps.rend() && step->start >= local; ++step) step->tween->Undo();
    for (const Step& step : steps) {
      if (step.start < local) step.tween->Pose(local - step.start);
    }
  }

  void Pose(double time) {
    if (time <= delay) return Undo();
    if (duration <= 0) return PoseInCycle(0);
    const double played = std::min(time, Length()) - delay;
    // A time on a boundary belongs to the cycle that ends there: with duration 1, played 2 gives
    // cycle 1 at local 1, not cycle 2 at 0. Just after the delay this can come to -1, hence the
    // max below.
    const int inCycle = static_cast<int>(std::ceil(played / duration - kTolerance)) - 1;
    const double local = played - std::max(inCycle, 0) * duration;
    PoseInCycle(RunsBackward(inCycle) ? duration - local : local);
  }

  void Undo() {
    if (owner.IsOver()) return;
    if (apply) apply(0);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Undo();
  }

  // A callback may hold a handle to its own tween, which would keep both for ever.
  void DropCallbacks() {
    onComplete.clear();
    for (const Step& step : steps) step.tween->DropCallbacks();
  }

  Lifetime owner;
  double duration = 0;
  std::function<Tween::Applier()> begin;
  // Empty until begin has run, so undoing a tween that has not started changes nothing.
  Tween::Applier apply;
  std::vector<Step> steps;  // by their start
  double lastAppendTime = 0;
  std::vector<Action> onComplete;
  Ease ease = Easings::OutQuad;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  double elapsed = 0;
  int cycle = 0;
  bool nested = false;
  bool finished = false;
  bool killed = false;
};

using detail::TweenState;

namespace {
struct Playing {
  ~Playing() {
    for (const auto& tween : tweens) tween->DropCallbacks();
  }
  std::vector<std::shared_ptr<TweenState>> tweens;
};
}  // namespace

Tween::Tween(Lifetime owner, float seconds, std::function<Applier()> begin)
    : state_(std::make_shared<TweenState>(
          TweenState{.owner = std::move(owner), .duration = std::max(seconds, 0.f), .begin = std::move(begin)})) {
  RunState<Playing>().tweens.push_back(state_);
}

Tween Tween::SetEase(Ease ease) const {
  if (state_) state_->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (state_) state_->delay = seconds;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (state_) {
    // A count of 0 would never equal the cycle counter, and the tween would not end.
    state_->loops = count == 0 ? 1 : count;
    state_->loopType = type;
  }
  return *this;
}

Tween Tween::OnComplete(Action action) const {
  if (IsActive() && action) state_->onComplete.push_back(std::move(action));
  return *this;
}

bool Tween::IsActive() const { return state_ && state_->IsActive(); }

void Tween::Kill() const {
  if (state_) state_->killed = true;
}

void Tween::Complete(bool withCallbacks) const {
  const auto state = state_;  // a callback may overwrite this handle
  // The cycles that are left are played through, and begin runs first if the delay was not over
  // yet.
  if (state && state->loops > 0) state->PlayTo(state->Length(), withCallbacks, *state);
}

void Tween::Rewind() const {
  Kill();
  if (state_) state_->Undo();
}

Sequence::Sequence(Lifetime owner) : Tween(std::move(owner), 0, nullptr) {}

float Sequence::Duration() const { return static_cast<float>(state_->duration); }

Sequence Sequence::Append(Tween tween) const {
  state_->lastAppendTime = state_->duration;
  return Join(std::move(tween));
}

Sequence Sequence::Join(Tween tween) const {
  return Insert(static_cast<float>(state_->lastAppendTime), std::move(tween));
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (!tween) return *this;
  TweenState& step = *tween.state_;
  step.nested = true;
  if (step.loops < 0) step.loops = 1;  // a timeline has an end
  state_->duration = std::max(state_->duration, atSeconds + step.Length());
  // Steps with the same start, give or take the tolerance, stay in the order in which they were
  // added.
  const auto place = std::ranges::upper_bound(state_->steps, atSeconds + kTolerance, {}, &TweenState::Step::start);
  state_->steps.insert(place, {atSeconds, std::move(tween.state_)});
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  state_->lastAppendTime = state_->duration;
  state_->duration += seconds;
  return *this;
}

Sequence Sequence::AppendCallback(Action action) const { return Append(Callback(std::move(action))); }
Sequence Sequence::InsertCallback(float atSeconds, Action action) const {
  return Insert(atSeconds, Callback(std::move(action)));
}
Tween Sequence::Callback(Action action) const { return Tween(state_->owner, 0, nullptr).OnComplete(std::move(action)); }

void Tweens::Advance(float seconds) {
  auto& tweens = RunState<Playing>().tweens;
  // Those that callbacks start meanwhile wait for the next frame.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    // This refers to the state itself and not to its slot, so it holds when a callback makes a
    // tween and the list grows.
    TweenState& tween = *tweens[i];
    if (tween.nested) continue;
    tween.elapsed += seconds;
    Exceptions::Guard([&] { tween.PlayTo(tween.elapsed, true, tween); });
  }
  // Erasing waits until the loop is done, so that indices hold. A nested tween leaves with its
  // callbacks, which its sequence still has to run.
  std::erase_if(tweens, [](const auto& tween) {
    if (!tween->nested && !tween->IsActive()) tween->DropCallbacks();
    return tween->nested || !tween->IsActive();
  });
}

size_t Tweens::ActiveCount() { return RunState<Playing>().tweens.size(); }
