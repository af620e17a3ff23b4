#include "engine/core/run_state.h"

#include <vector>

namespace {
std::vector<void (*)()>& Releases() {
  static auto& releases = *new std::vector<void (*)()>();  // outlives every static destructor
  return releases;
}
}  // namespace

void detail::OnRunEnd(void (*release)()) { Releases().push_back(release); }

void EndRun() {
  // A destructor may bring another state into being, which then goes next.
  while (!Releases().empty()) {
    const auto release = Releases().back();
    Releases().pop_back();
    release();
  }
}
