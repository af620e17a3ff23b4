#pragma once

#include <string_view>

/// Collects timing texts during start-up and logs them together, once.
namespace BootTimingAggregator {

void AppendSection(std::string_view body);
/// Does nothing the second time, unless `Reset` came in between.
void FlushOnce(std::string_view header);
void Reset();

}  // namespace BootTimingAggregator
