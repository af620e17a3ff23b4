/*
 * Drives coroutines from the frame loop. A new task is listed in `running` and runs at once up to
 * its first wait, which puts it in one of two queues that `ResumeDue` and `ResumeAtEndOfFrame` go
 * through. A task that ends frees its frame and directly resumes those that await it. One that can
 * never go on keeps its frame until `FreeAbandoned`, which also drops finished tasks from the
 * list.
 */
#include "engine/core/task.h"

#include "engine/core/exceptions.h"
#include "engine/core/run_state.h"
#include "engine/core/time.h"

using detail::TaskState;
using detail::Wait;

namespace {

// Sums of frame times fall a hair short of the round figures that waits ask for.
constexpr double kTimeTolerance = 1e-5;

struct Waiter {
  std::shared_ptr<TaskState> task;
  Wait* wait;  // in the coroutine's frame
};

void FreeCoroutine(TaskState& task) {
  // The handle is cleared first, so that a destructor in the frame that leads back here cannot
  // destroy it twice.
  if (const auto frame = std::exchange(task.coroutine, nullptr)) frame.destroy();
}

struct Scheduler {
  // `RunState` still returns this scheduler here, as its pointer is cleared only after the delete,
  // and the members are still whole.
  ~Scheduler() { Tasks::FreeAll(); }

  std::vector<std::shared_ptr<TaskState>> running;
  std::vector<Waiter> inFrame;
  std::vector<Waiter> atEndOfFrame;
};

bool IsReady(Wait& wait) {
  try {
    return wait.isReady();
  } catch (...) {
    // Counting as ready resumes the task, and `await_resume` then throws the error inside the
    // coroutine.
    wait.error = std::current_exception();
    return true;
  }
}

// A task that waits again joins the queue for the next pass, behind those that were there before it.
void ResumeReady(std::vector<Waiter>& queue) {
  std::vector<Waiter> stillWaiting;
  for (Waiter& waiter : std::exchange(queue, {})) {
    // This test comes before any use of `wait`, which dangles once `FreeAbandoned` has destroyed
    // the frame.
    if (waiter.task->IsAbandoned()) continue;
    if (IsReady(*waiter.wait)) {
      waiter.task->Resume();
    } else {
      stillWaiting.push_back(std::move(waiter));
    }
  }
  queue.insert(queue.begin(), stillWaiting.begin(), stillWaiting.end());
}

}  // namespace

TaskState::~TaskState() {
  if (error && !errorObserved) Exceptions::ReportUnobservedTask(error);
}

void TaskState::Begin(std::coroutine_handle<> frame) {
  coroutine = frame;
  RunState<Scheduler>().running.push_back(shared_from_this());
}

void TaskState::Resume() {
  if (IsAbandoned()) return;
  // Cleared before resuming, since the coroutine may at once await another task and set this anew.
  awaited.reset();
  coroutine.resume();
}

void TaskState::Finish() {
  const auto self = shared_from_this();
  // Set before the awaiters resume: a done task no longer counts as abandoned, even if its owner
  // has gone, and so does not hold them back.
  done = true;
  FreeCoroutine(*this);
  for (const auto& awaiter : std::exchange(awaiters, {})) {
    if (const auto task = awaiter.lock()) task->Resume();
  }
}

void Wait::Enqueue(std::shared_ptr<TaskState> task) {
  Scheduler& scheduler = RunState<Scheduler>();
  (atEndOfFrame ? scheduler.atEndOfFrame : scheduler.inFrame).push_back({std::move(task), this});
}

Wait Seconds(float seconds) {
  return {.isReady = [due = Time::Elapsed() + seconds - kTimeTolerance] { return Time::Elapsed() >= due; }};
}

Wait UnscaledSeconds(double seconds) {
  const double due = Time::UnscaledElapsed() + seconds - kTimeTolerance;
  return {.isReady = [due] { return Time::UnscaledElapsed() >= due; }};
}

Wait NextFrame() {
  // A task that starts waiting in frame 7 goes on in frame 8, even if the queue is gone through
  // again during 7.
  return {.isReady = [frame = Time::FrameCount()] { return Time::FrameCount() > frame; }};
}

Wait EndOfFrame() {
  // Always ready, yet a task that awaits this during the end-of-frame pass joins the emptied queue
  // and so goes on a frame later.
  return {.isReady = [] { return true; }, .atEndOfFrame = true};
}

Wait Until(std::function<bool()> condition) { return {.isReady = std::move(condition), .testAtOnce = true}; }

// The unnamed `Lifetime` is used all the same: the promise's constructor takes it as the task's
// owner.
Task<> After(Lifetime, float seconds, Action action) {
  co_await Seconds(seconds);
  action();
}

namespace Tasks {

void ResumeDue() { ResumeReady(RunState<Scheduler>().inFrame); }
void ResumeAtEndOfFrame() { ResumeReady(RunState<Scheduler>().atEndOfFrame); }

void FreeAbandoned() {
  auto& running = RunState<Scheduler>().running;
  // By index: the destructors of a coroutine's locals may start further tasks.
  for (size_t i = 0; i < running.size(); ++i) {
    if (const auto task = running[i]; task->IsAbandoned()) {
      // Makes the state permanent. A task abandoned only through the one it awaits would otherwise
      // look alive after the reset below.
      task->cancelled = true;
      task->awaited.reset();
      FreeCoroutine(*task);
    }
  }
  std::vector<std::shared_ptr<TaskState>> ended;  // released last, as that may report an error
  std::erase_if(running, [&](const auto& task) {
    if (!task->coroutine) ended.push_back(task);
    return !task->coroutine;
  });
}

void FreeAll() {
  // Repeats because locals destroyed in one round may start new tasks.
  while (Count() > 0) {
    for (const auto& task : RunState<Scheduler>().running) task->cancelled = true;
    FreeAbandoned();
  }
}

size_t Count() { return RunState<Scheduler>().running.size(); }

}  // namespace Tasks
