#pragma once

#include <string>
#include <string_view>

/// What the validator has found so far, as plain text.
struct ValidationReport {
  static constexpr size_t kUsualLength = 65536;

  ValidationReport() { output.reserve(kUsualLength); }

  void AppendLine(std::string_view text) { output.append(text).push_back('\n'); }
  void AppendIssue(std::string_view text) {
    ++issueCount;
    AppendLine(text);
  }
  void ClearOutput() {
    output.clear();
    issueCount = requirementCount = 0;
  }

  std::string output;
  int issueCount = 0;
  /// How many checks have been executed.
  int requirementCount = 0;
};
