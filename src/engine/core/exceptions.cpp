#include "engine/core/exceptions.h"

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
  if (processWitness) processWitness(message);
  if (hook) {
    hook(message);
  } else {
    Log::Write(LogLevel::Exception, message);
  }
}

}  // namespace

void SetUnhandledHook(Hook hook) { RunState<Hooks>().unhandled = std::move(hook); }
void SetUnobservedTaskHook(Hook hook) { RunState<Hooks>().unobservedTask = std::move(hook); }
void SetWitness(Hook witness) { processWitness = std::move(witness); }

void ReportUnhandled(std::exception_ptr error) { Report(RunState<Hooks>().unhandled, error); }
void ReportUnobservedTask(std::exception_ptr error) { Report(RunState<Hooks>().unobservedTask, error); }

}  // namespace Exceptions
