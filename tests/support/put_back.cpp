/*
 * Changes one variable of the process's environment and later restores it, with no value meaning
 * that the variable is unset rather than empty.
 */
#include "support/put_back.h"

#include <cstdlib>

namespace {

void Set(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace

EnvironmentVariable::EnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Read before `Set` overwrites it.
  if (const char* was = std::getenv(name_.c_str())) was_ = was;
  Set(name_, value);
}

EnvironmentVariable::~EnvironmentVariable() { Set(name_, was_); }
