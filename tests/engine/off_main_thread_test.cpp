#include "engine/core/off_main_thread.h"

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/time.h"
#include "support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using OffMainThreadTest = EngineTest;

struct Asker : Component {
  template <class Work>
  Task<> Ask(Work work, std::function<bool()> isCancelled = {}) {
    const uint64_t frame = Time::FrameCount();
    try {
      const int answer = co_await OffMainThread(std::move(work), std::move(isCancelled));
      answers.push_back(answer);
    } catch (const std::runtime_error&) {
      answers.push_back(-1);
    }
    EXPECT_GT(Time::FrameCount(), frame);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> answers;
};

Asker& NewAsker() { return Scene::Root().CreateChild("asker").AddComponent<Asker>(); }

TEST_F(OffMainThreadTest, AnswersComeBackInTheirOrderInLaterFramesWhileTheFramesGoOn) {
  Asker& asker = NewAsker();
  const std::thread::id main = std::this_thread::get_id();
  // The work waits until the test opens the gate, so that the frames surely go on while it runs.
  const auto gate = std::make_shared<std::atomic<bool>>(false);
  const auto answer = [main, gate](int value) {
    return [main, gate, value](std::stop_token) {
      EXPECT_NE(std::this_thread::get_id(), main);
      if (std::this_thread::get_id() != main) gate->wait(false);
      if (value < 0) throw std::runtime_error("no disk");
      return value;
    };
  };
  for (const int value : {1, 2, -1, 3}) asker.Ask(answer(value));
  Frames(5);
  EXPECT_TRUE(asker.answers.empty());
  *gate = true;
  gate->notify_all();
  WaitUntil([&] { return asker.answers.size() == 4; });
  EXPECT_THAT(asker.answers, ElementsAre(1, 2, -1, 3));
}

// Each frame asks the waits one after another. When a task that goes on between two of them lets both jobs end, the
// later job is found over first, yet its task must still wait for the one before it.
TEST_F(OffMainThreadTest, JobsThatEndWhileAFrameAsksTheirWaitsGoOnInTheirOrder) {
  struct Releaser : Component {
    Task<> ReleaseInTheNextFrame(std::shared_ptr<std::atomic<bool>> gate) {
      co_await NextFrame();
      *gate = true;
      gate->notify_all();
      released = SettleWorkOffMainThread(60s);
    }
    bool released = false;
  };
  Asker& asker = NewAsker();
  const auto gate = std::make_shared<std::atomic<bool>>(false);
  const auto answer = [gate](int value) {
    return [gate, value](std::stop_token) {
      gate->wait(false);
      return value;
    };
  };
  asker.Ask(answer(1));
  Releaser& releaser = Scene::Root().CreateChild("releaser").AddComponent<Releaser>();
  releaser.ReleaseInTheNextFrame(gate);  // waits between the two jobs' waits
  asker.Ask(answer(2));
  Frames(1);
  EXPECT_TRUE(releaser.released);
  WaitUntil([&] { return asker.answers.size() == 2; });
  EXPECT_THAT(asker.answers, ElementsAre(1, 2));
}

TEST_F(OffMainThreadTest, WorkIsAskedToStopOnCancelWhenItsTaskGoesAndWhenTheEngineGoesWhichWaitsForIt) {
  const auto ended = std::make_shared<std::atomic<int>>(0);
  const auto untilStopped = [ended](std::stop_token stop) {
    while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
    ++*ended;
    return 0;
  };
  bool isCancelled = false;
  Asker& cancelled = NewAsker();
  Asker& doomed = NewAsker();
  const Task<> cancelling = cancelled.Ask(untilStopped, [&] { return isCancelled; });
  const Task<> dooming = doomed.Ask(untilStopped);  // behind the other on the one worker
  Frames(10);
  EXPECT_EQ(*ended, 0);

  isCancelled = true;
  WaitUntil([&] { return cancelling.IsDone(); });
  EXPECT_THAT(cancelled.answers, ElementsAre(0));  // the task goes on once the work has ended, with what it gave
  doomed.GetNode().Destroy();
  WaitUntil([&] { return *ended == 2; });
  Frames(2);
  EXPECT_FALSE(dooming.IsDone());

  NewAsker().Ask(untilStopped);
  Frames(2);
  Quit();
  EXPECT_EQ(*ended, 3);
}

TEST_F(OffMainThreadTest, WorkThatOutlastsAWaitEndsInItWhileTheGamesClockStandsStill) {
  constexpr double kLimitSeconds = 1;
  constexpr int kFramesPastTheLimit = 10;
  const int framesInLimit = static_cast<int>(std::lround(kLimitSeconds / kFrameSeconds));
  const auto frames = std::make_shared<std::atomic<int>>(0);
  const Subscription counting = Time::EveryFrame().Register(Lifetime::WholeRun(), [frames] { ++*frames; });
  Asker& asker = NewAsker();
  // However fast the machine, the work ends only some frames after the wait's time is up.
  asker.Ask([frames, framesInLimit](std::stop_token stop) {
    while (*frames < framesInLimit + kFramesPastTheLimit && !stop.stop_requested()) std::this_thread::sleep_for(1ms);
    return 1;
  });
  const double start = Time::UnscaledElapsed();
  WaitUntil([&] { return !asker.answers.empty(); }, kLimitSeconds);
  EXPECT_NEAR(Time::UnscaledElapsed() - start, kLimitSeconds, 1e-9);
  EXPECT_GT(*frames, framesInLimit + kFramesPastTheLimit);
}

}  // namespace
