#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

/// Each target defines this. An exception that leaves it is a finding, so it catches only what its reader may throw.
void Fuzz(std::string_view input);

/// Makes a finding of a promise that a reader has broken.
inline void Require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(promise);
}

// Not inline, or nothing would emit it. A program has one target, so this header is included once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
