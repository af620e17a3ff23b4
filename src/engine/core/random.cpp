/*
 * Draws from one generator per run, seeded by the system until `Seed` replaces that.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/run_state.h"

namespace Random {
namespace {
struct Source {
  std::mt19937 generator{std::random_device()()};
};
}  // namespace

void Seed(std::uint32_t seed) { RunState<Source>().generator.seed(seed); }

int Range(int min, int max) {
  // The distribution includes both ends, hence `max - 1`: `Range(0, 3)` gives 0, 1 or 2.
  return max <= min ? min : std::uniform_int_distribution(min, max - 1)(RunState<Source>().generator);
}

float Range(float min, float max) {
  return max <= min ? min : std::uniform_real_distribution(min, max)(RunState<Source>().generator);
}

}  // namespace Random
