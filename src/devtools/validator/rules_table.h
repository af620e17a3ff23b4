#pragma once

#include <array>
#include <string_view>

/// One row of the validator's rules window. docs/RULES.md says the same.
struct RuleRow {
  std::string_view label;
  std::string_view rule;
};

extern const std::array<RuleRow, 19> RulesTable;
