/*
 * Keeps a list of named reasons and tells the handler after each change whether the list is empty.
 * Calls that leave the list as it was do not reach the handler.
 */
#include "ui/multi_source_property_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

void MultiSourcePropertyController::AddFlag(std::string_view flagName, bool allowSameFlag) {
  if (!allowSameFlag && std::ranges::count(_flags, flagName) > 0) return;
  _flags.emplace_back(flagName);
  Notify();
}

void MultiSourcePropertyController::RemoveFlag(std::string_view flagName, bool throwExceptionIfNotExisted) {
  if (const auto flag = std::ranges::find(_flags, flagName); flag != _flags.end()) {
    // Erases the first match only: a name added twice with `allowSameFlag` is still held after one
    // removal, and the handler gets false.
    _flags.erase(flag);
    Notify();
  } else if (throwExceptionIfNotExisted) {
    throw std::logic_error(fmt::format("Flag \"{}\" does not exist.", flagName));
  }
}

void MultiSourcePropertyController::ClearFlags() {
  if (IsCleared()) return;
  _flags.clear();
  Notify();
}

std::string MultiSourcePropertyController::GetCurrentFlags() const { return fmt::to_string(fmt::join(_flags, ",")); }

void MultiSourcePropertyController::Notify() const {
  if (_onPropertyUpdate) _onPropertyUpdate(IsCleared());
}
