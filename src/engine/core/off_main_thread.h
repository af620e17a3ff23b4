#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/task.h"

namespace detail {

struct JobsEnded;

/// One piece of work for the worker thread, and what it leaves for the main thread.
struct Job {
  virtual ~Job() = default;
  /// On the worker thread.
  virtual void Run() = 0;

  std::stop_source stop;
  /// Its place among the jobs of the run, from 0, and the count of those that have ended, which it joins once over.
  uint64_t number = 0;
  std::shared_ptr<JobsEnded> ended;
  std::exception_ptr error;
};

template <class T>
struct JobResult : Job {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class T, class Work>
struct JobOf final : JobResult<T> {
  explicit JobOf(Work work) : work(std::move(work)) {}
  void Run() override {
    try {
      if constexpr (std::is_void_v<T>) {
        work(this->stop.get_token());
      } else {
        this->value.emplace(work(this->stop.get_token()));
      }
    } catch (...) {
      this->error = std::current_exception();
    }
  }

  Work work;
};

/// Gives the job to the worker thread of this run, which starts with the first one.
void Enqueue(std::shared_ptr<Job> job);
/// Ready once the job is over, in a frame after this one; it asks `isCancelled` in every frame until then. Of jobs that
/// end between two frames, each is ready in the same frame as every one before it, so that their tasks go on in order.
Wait WaitForJob(std::shared_ptr<Job> job, std::function<bool()> isCancelled);

template <class T>
class [[nodiscard]] JobWait {
 public:
  JobWait(std::shared_ptr<JobResult<T>> job, std::function<bool()> isCancelled)
      : job_(std::move(job)), wait_(WaitForJob(job_, std::move(isCancelled))) {}
  JobWait(const JobWait&) = delete;
  JobWait& operator=(const JobWait&) = delete;
  /// The task that awaited it has gone, or has its result: either way the work may stop.
  ~JobWait() { job_->stop.request_stop(); }

  bool await_ready() const { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    wait_.await_suspend(frame);
  }
  T await_resume() {
    wait_.await_resume();
    if (job_->error) std::rethrow_exception(job_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*job_->value);
  }

 private:
  std::shared_ptr<JobResult<T>> job_;
  Wait wait_;
};

}  // namespace detail

/// Blocks until the worker thread of this run has no job left, or for `patience`, and tells whether it has none. It is
/// for tests, whose frames would otherwise outrun the work.
bool SettleWorkOffMainThread(std::chrono::milliseconds patience);

/// What work off the main thread throws when it gives up because it was asked to stop.
struct WorkStopped : std::runtime_error {
  WorkStopped() : std::runtime_error("the work was asked to stop") {}
};

/// For work to call between its steps.
inline void ThrowIfStopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw WorkStopped();
}

/// Work that would hold up the frames, such as packing or writing many megabytes, done on a thread of its own.
///
/// A task awaits it and goes on, on the main thread, in a later frame, with what `work` returned or threw. One worker
/// thread takes the jobs of the whole run in the order they were given, so a job finds what the one before it left.
///
/// The work gets all that it needs by value and touches nothing else of the run: no node, no save, no log, no run
/// state. Its stop token is requested once `isCancelled` says yes, when the task awaiting it goes with its owner, and
/// when the engine goes, which waits for the worker. The task goes on only once the work has ended, so stopped work
/// still returns or throws, and puts right what it has half done. Work whose task has gone still ends the same way.
template <class Work>
auto OffMainThread(Work work, std::function<bool()> isCancelled = {}) {
  using T = std::invoke_result_t<Work&, std::stop_token>;
  auto job = std::make_shared<detail::JobOf<T, Work>>(std::move(work));
  detail::Enqueue(job);
  return detail::JobWait<T>(std::move(job), std::move(isCancelled));
}
