#include "ui/multi_source_property_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

void MultiSourcePropertyController::AddFlag(std::string_view flagName, bool allowSameFlag) {
  if (!allowSameFlag && std::ranges::count(flags_, flagName) > 0) return;
  flags_.emplace_back(flagName);
  Notify();
}

void MultiSourcePropertyController::RemoveFlag(std::string_view flagName, bool throwExceptionIfNotExisted) {
  if (const auto flag = std::ranges::find(flags_, flagName); flag != flags_.end()) {
    flags_.erase(flag);
    Notify();
  } else if (throwExceptionIfNotExisted) {
    throw std::logic_error(fmt::format("Flag \"{}\" does not exist.", flagName));
  }
}

void MultiSourcePropertyController::ClearFlags() {
  if (IsCleared()) return;
  flags_.clear();
  Notify();
}

std::string MultiSourcePropertyController::GetCurrentFlags() const { return fmt::to_string(fmt::join(flags_, ",")); }

void MultiSourcePropertyController::Notify() const {
  if (onPropertyUpdate_) onPropertyUpdate_(IsCleared());
}
