#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

template <class T = void>
class Task;

namespace detail {

/// What a running coroutine shares with the `Task` values that refer to it.
struct TaskState : std::enable_shared_from_this<TaskState> {
  ~TaskState();

  /// Whether the coroutine will never go on.
  bool IsAbandoned() const { return !done && (cancelled || owner.IsOver() || (awaited && awaited->IsAbandoned())); }
  void Begin(std::coroutine_handle<> frame);
  void Resume();
  /// Frees the finished coroutine and lets those that await it go on.
  void Finish();

  Lifetime owner = Lifetime::WholeRun();
  std::coroutine_handle<> coroutine;
  std::shared_ptr<TaskState> awaited;
  std::vector<std::weak_ptr<TaskState>> awaiters;
  std::exception_ptr error;
  /// How many `Task` values refer to it.
  int handles = 0;
  bool errorObserved = false;
  bool cancelled = false;
  bool done = false;
};

template <class T>
struct TaskResult : TaskState {
  std::optional<T> value;
};
template <>
struct TaskResult<void> : TaskState {};

template <class T>
struct PromiseBase {
  struct Finisher : std::suspend_always {
    TaskState* state;
    void await_suspend(std::coroutine_handle<>) const noexcept { state->Finish(); }
  };

  std::suspend_never initial_suspend() const { return {}; }
  Finisher final_suspend() const noexcept { return {{}, state.get()}; }
  void unhandled_exception() { state->error = std::current_exception(); }

  std::shared_ptr<TaskResult<T>> state = std::make_shared<TaskResult<T>>();
};

template <class T>
struct PromiseReturn : PromiseBase<T> {
  void return_value(T value) { this->state->value = std::move(value); }
};
template <>
struct PromiseReturn<void> : PromiseBase<void> {
  void return_void() {}
};

/// Suspends a task until `isReady` holds at one of the two points of a frame at which tasks go on.
struct Wait {
  bool await_ready() const { return testAtOnce && isReady(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    Enqueue(frame.promise().state);
  }
  void await_resume() const {
    if (error) std::rethrow_exception(error);
  }
  void Enqueue(std::shared_ptr<TaskState> task);

  std::function<bool()> isReady;
  bool testAtOnce = false;
  bool atEndOfFrame = false;
  std::exception_ptr error;
};

}  // namespace detail

/// The result of a coroutine, which starts when it is called and goes on in later frames on the main thread.
///
/// A task belongs to the object whose member function it is, or to its first argument when that is an `Object&` or a
/// `Lifetime`; otherwise it belongs to the run. When its owner goes it is never resumed, and nor is whatever awaits it.
/// Dropping a `Task` lets the coroutine run on. Any number of others may await it, and each gets a copy of the result.
///
/// Awaiting the task that a call has just returned hands its result over without a copy, as nothing else can read it.
///
/// A coroutine outlives its call, so it takes its other arguments by value and is never a lambda with captures.
template <class T>
class Task {
 public:
  struct promise_type : detail::PromiseReturn<T> {
    promise_type() = default;
    template <class First, class... Rest>
      requires std::is_base_of_v<Object, First> || std::is_same_v<std::remove_const_t<First>, Lifetime>
    explicit promise_type(First& owner, Rest&...) {
      this->state->owner = owner;
    }

    Task get_return_object() {
      this->state->Begin(std::coroutine_handle<promise_type>::from_promise(*this));
      return Task(this->state);
    }
  };

  /// No task. It is not running, and cannot be awaited.
  Task() = default;
  Task(const Task& other) : state_(other.state_) {
    if (state_) ++state_->handles;
  }
  Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
  Task& operator=(Task other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Task() {
    if (state_) --state_->handles;
  }

  bool IsRunning() const { return state_ && !state_->done && !state_->IsAbandoned(); }
  /// Whether it has returned or thrown.
  bool IsDone() const { return state_ && state_->done; }
  /// Ends the task at its present wait, as the end of its owner would.
  void Cancel() const {
    if (state_) state_->cancelled = true;
  }
  /// What a task that is done returned; or throws what it threw.
  T Result() const {
    state_->errorObserved = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return state_->value.value();
  }

  bool await_ready() const { return state_->done; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) const {
    frame.promise().state->awaited = state_;
    state_->awaiters.push_back(frame.promise().state);
  }
  T await_resume() const { return Result(); }

  /// Awaits a task that a call has just returned, and takes its result when no other value refers to it.
  struct Handover {
    bool await_ready() const { return task.await_ready(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
      task.await_suspend(frame);
    }
    T await_resume() {
      if constexpr (!std::is_void_v<T>) {
        if (task.state_->handles == 1 && !task.state_->error) {
          task.state_->errorObserved = true;
          return std::move(task.state_->value.value());
        }
      }
      return task.Result();
    }

    Task task;
  };
  Handover operator co_await() && { return {std::move(*this)}; }

 private:
  explicit Task(std::shared_ptr<detail::TaskResult<T>> state) : state_(std::move(state)) { ++state_->handles; }

  std::shared_ptr<detail::TaskResult<T>> state_;
};

/// What a task can `co_await` besides another task.
[[nodiscard]] detail::Wait Seconds(float seconds);
[[nodiscard]] detail::Wait UnscaledSeconds(double seconds);
[[nodiscard]] detail::Wait NextFrame();
[[nodiscard]] detail::Wait EndOfFrame();
/// Tests at once and then in every frame.
[[nodiscard]] detail::Wait Until(std::function<bool()> condition);

/// Runs `action` after a delay, unless its owner has gone or the task is cancelled.
Task<> After(Lifetime owner, float seconds, Action action);

/// For the frame loop.
namespace Tasks {
void ResumeDue();
void ResumeAtEndOfFrame();
/// Destroys the coroutines that will never go on, while their owners' memory is still there.
void FreeAbandoned();
void FreeAll();
size_t Count();
}  // namespace Tasks
