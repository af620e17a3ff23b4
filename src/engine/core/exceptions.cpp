/*
 * Turns an exception into a message and passes it to the witness, then to the hook for its kind
 * or, without one, to the log. The hooks are held in RunState, the witness in a global of the
 * process.
 */
#include "engine/core/exceptions.h"

#include <utility>

#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace Exceptions {
namespace {

struct Hooks {
  Hook unhandled;
  Hook unobservedTask;
};

Hook processWitness;

// An exception_ptr can only be looked into by rethrowing it, so the pointer must not be null. What
// does not derive from std::exception carries no message to read.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return Describe(exception);
  } catch (...) {
    return "unknown exception";
  }
}

void Report(const Hook& hook, std::exception_ptr error) {
  const std::string message = MessageOf(error);
  // The witness sees the message in addition to the hook or the log, never instead of them.
  if (processWitness) processWitness(message);
  if (hook) {
    hook(message);
  } else {
    Log::Write(LogLevel::Exception, message);
  }
}

}  // namespace

Hook SetUnhandledHook(Hook hook) { return std::exchange(RunState<Hooks>().unhandled, std::move(hook)); }
Hook SetUnobservedTaskHook(Hook hook) { return std::exchange(RunState<Hooks>().unobservedTask, std::move(hook)); }
Hook SetWitness(Hook witness) { return std::exchange(processWitness, std::move(witness)); }

void ReportUnhandled(std::exception_ptr error) { Report(RunState<Hooks>().unhandled, error); }
void ReportUnobservedTask(std::exception_ptr error) { Report(RunState<Hooks>().unobservedTask, error); }

}  // namespace Exceptions
