/*
 * Checks coroutine tasks, the errors they raise and the observers that share their idea of an
 * owner. Worker and Taker are components whose member coroutines await results and store them, so
 * the tests can see when a result arrived and how often it was copied. Tasks move on as frames
 * run, and destroying a component's node ends the work tied to it.
 */
#include "engine/core/task.h"

#include "engine/core/exceptions.h"
#include "engine/core/observable.h"
#include "engine/core/time.h"
#include "support/engine_test.h"
#include "support/put_back.h"

namespace {

using testing::ElementsAre;
using TaskTest = EngineTest;

struct Worker : Component {
  Task<int> Answer(float seconds) {
    // Held by the coroutine itself, so the resource outlives the component unless the coroutine is
    // destroyed too.
    const auto held = resource;
    co_await Seconds(seconds);
    ++finished;
    co_return 42;
  }
  // Takes the task by value, so the coroutine keeps its own handle on it while it waits.
  Task<> Collect(Task<int> answer) { collected.push_back(co_await answer); }
  Task<int> Fail() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }

  std::shared_ptr<int> resource = std::make_shared<int>();
  // Shared by all workers and kept between tests, which is why NewWorker resets it.
  static inline int finished = 0;
  std::vector<int> collected;
};

Worker& NewWorker() {
  Worker::finished = 0;
  return Scene::Root().CreateChild("worker").AddComponent<Worker>();
}

TEST_F(TaskTest, OneResultReachesEveryAwaiterOnTime) {
  Worker& worker = NewWorker();
  const Task<int> answer = worker.Answer(0.5f);
  worker.Collect(answer);
  worker.Collect(answer);
  // Half a second is 30 frames, so after 29 nothing has arrived.
  Frames(29);
  EXPECT_TRUE(worker.collected.empty());
  Frames();
  EXPECT_THAT(worker.collected, ElementsAre(42, 42));
  // The task is already done, so awaiting it gives the result at once, without another frame. The
  // body still ran just once for three awaiters.
  worker.Collect(answer);
  EXPECT_EQ(worker.collected.size(), 3u);
  EXPECT_EQ(Worker::finished, 1);
}

/// Knows how many copies it is from the original.
struct Counted {
  Counted() = default;
  // Only copying raises the count; the defaulted move carries it over unchanged.
  Counted(const Counted& other) : copies(other.copies + 1) {}
  Counted(Counted&&) = default;
  Counted& operator=(Counted&&) = default;

  int copies = 0;
};

Task<Counted> MakeCounted() {
  co_await NextFrame();
  co_return Counted();
}

struct Taker : Component {
  Task<> TakeFresh() { copies.push_back((co_await MakeCounted()).copies); }
  Task<> TakeShared(Task<Counted> shared) { copies.push_back((co_await std::move(shared)).copies); }

  std::vector<int> copies;
};

TEST_F(TaskTest, AResultThatNothingElseCanReadIsHandedOverAndAnotherIsCopied) {
  Taker& taker = Scene::Root().CreateChild("taker").AddComponent<Taker>();
  taker.TakeFresh();
  // Kept by the test, so neither taker may empty the result, even though each awaits its parameter
  // as an rvalue.
  const Task<Counted> shared = MakeCounted();
  taker.TakeShared(shared);
  taker.TakeShared(shared);
  Frames(2);
  EXPECT_THAT(taker.copies, ElementsAre(0, 1, 1));
  // The 1 is the copy that Result hands out; the stored value is still the original.
  EXPECT_EQ(shared.Result().copies, 1);
}

TEST_F(TaskTest, ATaskEndsWithItsOwnerAndTakesItsAwaitersAlong) {
  Worker& doomed = NewWorker();
  Worker& waiting = NewWorker();
  const std::weak_ptr<int> resource = doomed.resource;
  // The awaited task belongs to the doomed worker and the awaiting one to a worker that stays
  // alive.
  const Task<> collecting = waiting.Collect(doomed.Answer(0.1f));
  bool acted = false;
  After(doomed, 0.1f, [&] { acted = true; });

  doomed.GetNode().Destroy();
  Wait(1);
  EXPECT_EQ(Worker::finished, 0);
  // The awaiter is cancelled, not completed: it neither runs nor counts as done, since no result
  // can come any more.
  EXPECT_FALSE(acted || collecting.IsRunning() || collecting.IsDone());
  EXPECT_TRUE(resource.expired());
  EXPECT_EQ(Tasks::Count(), 0u);
}

TEST_F(TaskTest, CancellingAnAwaiterLeavesWhatItAwaitsRunning) {
  Worker& worker = NewWorker();
  // Cancels only Collect; Answer runs on to its end, and its result goes to nobody.
  worker.Collect(worker.Answer(0.1f)).Cancel();
  Wait(1);
  EXPECT_EQ(Worker::finished, 1);
  EXPECT_TRUE(worker.collected.empty());
}

TEST_F(TaskTest, AnErrorIsReportedOnceAndTheFrameGoesOn) {
  // Declared before the guards, so it is destroyed after them.
  std::vector<std::string> reports;
  // The witness would fail the test on the errors that it means to cause, and the hooks hold the list: all three are
  // put back as the test ends, however it ends.
  const PutBackThrough<Exceptions::Hook> unwitnessed(Exceptions::SetWitness, nullptr);
  const PutBackThrough<Exceptions::Hook> tasks(Exceptions::SetUnobservedTaskHook,
                                               [&](const std::string& error) { reports.push_back("task " + error); });
  const PutBackThrough<Exceptions::Hook> callbacks(
      Exceptions::SetUnhandledHook, [&](const std::string& error) { reports.push_back("hook " + error); });
  Worker& worker = NewWorker();
  worker.Collect(worker.Fail());
  Time::EveryFrame().Register(worker, [] { throw std::logic_error("bang"); });
  Time::EveryFrame().Register(worker, [&] { reports.push_back("next"); });

  Frames();
  // A throwing callback does not keep the next one from running. The error from Fail also passes
  // through Collect, which awaits it, yet is reported a single time.
  EXPECT_THAT(reports, ElementsAre("hook logic_error: bang", "next", "task runtime_error: boom"));
}

TEST_F(TaskTest, ObserversHearChangesInOrderUntilTheyLeave) {
  Observable<int> value(1);
  Worker& owner = NewWorker();
  std::vector<int> heard;
  Subscription second;
  // Called at once with 1 as both values, which gives 11. Setting 1 again is no change, so it adds
  // nothing.
  value.RegisterWithInitValue(owner, [&](int before, int now) { heard.push_back(before * 10 + now); });
  value.Register(Lifetime::WholeRun(), [&](int now) {
    // Registered before the second observer, this one runs first and removes it in the middle of
    // the round for 3, so no -3 is heard.
    if (now == 3) second.Unregister();
  });
  second = value.Register(Lifetime::WholeRun(), [&](int now) { heard.push_back(-now); });

  for (const int next : {1, 2, 3}) value.Set(next);
  // Ends the first observer, so the change to 4 reaches no one who writes.
  owner.GetNode().Destroy();
  value.Set(4);
  EXPECT_THAT(heard, ElementsAre(11, 12, -2, 23));
}

}  // namespace
