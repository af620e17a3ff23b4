#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A switch that any number of named reasons can hold, such as the reasons for which a sticker is hidden.
class MultiSourcePropertyController {
 public:
  /// The handler gets `IsCleared` after every change.
  explicit MultiSourcePropertyController(std::function<void(bool)> onPropertyUpdate = {})
      : _onPropertyUpdate(std::move(onPropertyUpdate)) {}

  bool IsCleared() const { return _flags.empty(); }
  /// With `allowSameFlag` a reason is counted, and has to be removed as often as it was added.
  void AddFlag(std::string_view flagName, bool allowSameFlag = false);
  void RemoveFlag(std::string_view flagName, bool throwExceptionIfNotExisted = false);
  void ClearFlags();
  /// Joined with commas.
  std::string GetCurrentFlags() const;

 private:
  void Notify() const;

  std::vector<std::string> _flags;
  std::function<void(bool)> _onPropertyUpdate;
};
