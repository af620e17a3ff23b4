#include "engine/core/off_main_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/run_state.h"
#include "engine/core/time.h"

/// How many jobs of the run have ended, as the main thread sees it: once in each frame, so that all that a frame finds
/// ended were ended together.
struct detail::JobsEnded {
  std::atomic<uint64_t> count = 0;

  uint64_t AsOf(uint64_t frame) {
    if (frame != seenIn_) {
      seenIn_ = frame;
      seen_ = count.load(std::memory_order_acquire);
    }
    return seen_;
  }

 private:
  uint64_t seenIn_ = ~uint64_t{0};
  uint64_t seen_ = 0;
};

namespace {

/// Runs the jobs of the run one after another. As the run ends it asks every job to stop, and waits for them all.
class WorkerThread {
 public:
  ~WorkerThread() {
    {
      const std::lock_guard lock(mutex_);
      isEnding_ = true;
      for (const auto& job : queue_) job->stop.request_stop();
      if (current_) current_->stop.request_stop();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  bool Settle(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return rested_.wait_for(lock, patience, [this] { return queue_.empty() && !current_; });
  }

  void Add(std::shared_ptr<detail::Job> job) {
    {
      const std::lock_guard lock(mutex_);
      job->number = given_++;
      job->ended = ended_;
      queue_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
  }

 private:
  void Loop() {
    while (true) {
      std::shared_ptr<detail::Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return isEnding_ || !queue_.empty(); });
        if (queue_.empty()) return;
        job = current_ = std::move(queue_.front());
        queue_.pop_front();
        if (isEnding_) job->stop.request_stop();
      }
      job->Run();
      ended_->count.fetch_add(1, std::memory_order_release);
      const std::lock_guard lock(mutex_);
      current_.reset();
      if (queue_.empty()) rested_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable rested_;
  std::deque<std::shared_ptr<detail::Job>> queue_;
  std::shared_ptr<detail::Job> current_;
  bool isEnding_ = false;
  /// Every job runs, stopped or not, in the order given, so the count of those ended tells which.
  uint64_t given_ = 0;
  std::shared_ptr<detail::JobsEnded> ended_ = std::make_shared<detail::JobsEnded>();
  std::thread thread_;
};

}  // namespace

void detail::Enqueue(std::shared_ptr<Job> job) { RunState<WorkerThread>().Add(std::move(job)); }

bool SettleWorkOffMainThread(std::chrono::milliseconds patience) { return RunState<WorkerThread>().Settle(patience); }

detail::Wait detail::WaitForJob(std::shared_ptr<Job> job, std::function<bool()> isCancelled) {
  return {.isReady = [job = std::move(job), isCancelled = std::move(isCancelled), frame = Time::FrameCount()] {
    if (isCancelled && !job->stop.stop_requested() && isCancelled()) job->stop.request_stop();
    return Time::FrameCount() > frame && job->number < job->ended->AsOf(Time::FrameCount());
  }};
}
