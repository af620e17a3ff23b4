/*
 * Names an exception by its dynamic type, demangled and cut to the last part, and appends its
 * message.
 */
#include "engine/core/exception_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string Exceptions::Describe(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                             std::free);
  const std::string type = readable ? readable.get() : mangled;
  // Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  return type.substr(type.rfind(':') + 1) + ": " + exception.what();
}
