/*
 * Sends each line to the spdlog sinks first and then to the handlers of Written. Logger and event
 * live together in one Output, held in RunState.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/run_state.h"

namespace Log {
namespace {

// A file of 1 MiB and two older ones take about 3 MiB at most.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kOlderFilesKept = 2;

struct Output {
  spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};
  Event<LogLevel, const std::string&> written;

  Output() {
    logger.sinks().front()->set_level(spdlog::level::warn);
    // Info is the lowest level that Write uses, so every line is flushed at once.
    logger.flush_on(spdlog::level::info);
    logger.set_error_handler([](const std::string&) {});  // a full disk must not stop the game
  }
};

}  // namespace

void Write(LogLevel level, const std::string& message) {
  // Indexed by LogLevel, so the order must match that enum.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err,
                                                   spdlog::level::critical};
  // Passed as a string view, the message is not taken as a format, and braces in it stay as they
  // are.
  RunState<Output>().logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(message));
  Written().Raise(level, message);
}

Event<LogLevel, const std::string&>& Written() { return RunState<Output>().written; }

void OpenFile(const std::string& path) {
  try {
    RunState<Output>().logger.sinks().push_back(
        std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kMaxFileBytes, kOlderFilesKept));
  } catch (const spdlog::spdlog_ex& error) {
    Warning("[Log] {}", error.what());
  }
}

}  // namespace Log
