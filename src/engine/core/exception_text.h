#pragma once

#include <exception>
#include <string>

namespace Exceptions {

/// For the log: the name of the exception's type, a colon and its message.
std::string Describe(const std::exception& exception);

}  // namespace Exceptions
