#pragma once

#include <string>

#include "devtools/validator/check_collector.h"
#include "engine/core/task.h"

/// One validation after another: collects the checks, executes a few in each frame, and keeps the report.
class ValidationRun : public Object {
 public:
  using Object::Object;

  /// Starts with an empty report. Only one may run at a time.
  Task<> RunValidationCoroutine(ValidationQuery query);
  /// From 0 to 1.
  float Progress() const { return progressTotal > 0 ? static_cast<float>(progressDone) / progressTotal : 0; }

  ValidationReport report;
  bool running = false;
  int progressDone = 0;
  int progressTotal = 0;
  /// What is being looked at.
  std::string progressLabel;
};
