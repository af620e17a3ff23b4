/*
 * Gathers texts in the state of the run, in the order they arrive, and writes them out as one log
 * message.
 */
#include "foundation/boot_timing_aggregator.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace BootTimingAggregator {
namespace {
struct State {
  std::vector<std::string> sections;
  bool flushed = false;
};
}  // namespace

void AppendSection(std::string_view body) {
  // For a text of white space alone, npos + 1 wraps to 0 and an empty section is added.
  if (!body.empty()) RunState<State>().sections.emplace_back(body.substr(0, body.find_last_not_of(" \t\r\n") + 1));
}

void FlushOnce(std::string_view header) {
  // Sections that arrive after the flush stay unlogged until Reset drops them.
  if (std::exchange(RunState<State>().flushed, true)) return;
  const std::vector<std::string> sections = std::exchange(RunState<State>().sections, {});
  Log::Info("[BootTiming] {}\n{}", header,
            sections.empty() ? "  (empty)" : fmt::to_string(fmt::join(sections, "\n---\n")));
}

void Reset() { RunState<State>() = {}; }

}  // namespace BootTimingAggregator
