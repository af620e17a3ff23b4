#pragma once

#include <exception>
#include <functional>
#include <string>

/// What happens to an exception that nobody catches: it is reported, and the frame goes on.
namespace Exceptions {

/// Receives the exception's message.
using Hook = std::function<void(const std::string&)>;

/// For exceptions that leave a callback. Without a hook the message is logged as it is. Each setter gives back the hook
/// that it replaces.
Hook SetUnhandledHook(Hook hook);
/// For exceptions that end a task which nobody awaits.
Hook SetUnobservedTaskHook(Hook hook);

void ReportUnhandled(std::exception_ptr error);
void ReportUnobservedTask(std::exception_ptr error);

/// Sees every report before the hooks do, for as long as the process lives. Tests fail through it.
Hook SetWitness(Hook witness);

template <class Callback>
void Guard(Callback&& callback) {
  try {
    callback();
  } catch (...) {
    ReportUnhandled(std::current_exception());
  }
}

}  // namespace Exceptions
