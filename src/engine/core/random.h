#pragma once

#include <cstdint>

/// Randomness for play and effects, repeatable under a seed. Not for secrets.
namespace Random {

void Seed(std::uint32_t seed);
/// From `min` up to but not including `max`; `min` when that range is empty.
int Range(int min, int max);
float Range(float min, float max);

}  // namespace Random
