/*
 * Starts the built program as a child process, and times it from the spawn until its log tells
 * that the home screen is drawn. The seconds are handed over as manual time, so ending the child
 * and removing its folder do not count.
 */
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/io/files.h"
#include "support/player.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Runs the real program until its log tells of the first frame, and gives the seconds that took.
std::optional<double> TimeStart() {
  // A new folder for each run: a log left from an earlier one would end the wait at once.
  const TempFolder data;
  const std::string program = Player::BuildFolder() / "bin/quillory";
  const std::string log = data.Path() / "quillory.log";
  // posix_spawnp finds env on the PATH. It sets the two variables for the program alone and then
  // becomes it, so the child's id is the program's own and the kill below reaches it. The list has
  // to end with a null pointer.
  const char* const arguments[] = {"env",
                                   "SDL_VIDEODRIVER=offscreen",
                                   "SDL_AUDIODRIVER=dummy",
                                   program.c_str(),
                                   "--data-dir",
                                   data.Path().c_str(),
                                   "--size",
                                   "486x1053",
                                   nullptr};
  const auto isDrawn = [&] {
    return Files::Exists(log) && Files::Read(log).find("home screen is drawn") != Bytes::npos;
  };

  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
    return {};
  while (!isDrawn() && Clock::now() - start < 10s) std::this_thread::sleep_for(1ms);
  // Taken before the child is ended, so that this is not part of the start.
  const std::chrono::duration<double> taken = Clock::now() - start;
  kill(child, SIGKILL);
  // Collects the child, which would otherwise stay as a zombie, and makes sure that it has ended
  // before its folder is removed.
  waitpid(child, nullptr, 0);
  // Asked again, because the wait also ends after ten seconds without the line.
  return isDrawn() ? std::optional(taken.count()) : std::nullopt;
}

// Budget: at most 500 ms.
void StartHome(benchmark::State& state) {
  TimeStart();  // warms the file caches
  for (auto _ : state) {
    const std::optional<double> seconds = TimeStart();
    if (!seconds) return state.SkipWithError("the home screen was never drawn");
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(StartHome)->Name("Start/Home")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
