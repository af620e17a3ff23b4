#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devtools/validator/check_item.h"
#include "devtools/validator/validation_report.h"
#include "engine/assets/loader.h"
#include "engine/core/log.h"

/// Loads the asset of a check and reports what is wrong with it, along with the errors that were logged meanwhile.
class AssetInspector : public Object {
 public:
  /// The validator's own log lines start with this, and are never held against an asset.
  static constexpr std::string_view kLogTag = "[ResourceValidator]";

  explicit AssetInspector(ValidationReport& report) : report_(report) {}

  /// The capture also ends with the inspector.
  void BeginCaptureLogs();
  void EndCaptureLogs();

  /// Whatever fails becomes an issue.
  Task<> ExecuteCheck(Loader& loader, CheckItem item);
  void InspectSprite(Loader& loader, const CheckItem& item);
  void InspectSkeleton(Loader& loader, const CheckItem& item);

 private:
  /// Null, with an issue, when the asset is missing or cannot be read.
  template <class T>
  std::shared_ptr<T> Load(Loader& loader, const CheckItem& item);
  void Report(const CheckItem& item, std::string_view problem, std::string_view details);
  void ReportLoadError(const CheckItem& item, const std::exception& error);
  void FlushCapturedErrors(const CheckItem& item);
  void OnLogMessage(const std::string& condition, LogLevel type);

  ValidationReport& report_;
  std::vector<std::string> capturedErrorLogs;
  bool capturingLogs = false;
  Subscription logSubscription_;
};
