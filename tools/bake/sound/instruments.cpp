/*
 * Finds an instrument by its exact name in a fixed table of sine-wave recipes. The table is built
 * on the first call and lives until the program ends, so a note can keep the returned pointer
 * without owning anything.
 */
#include "sound/instruments.h"

namespace sound {

// Attack and release must stay above 0, since the renderer divides by both. The bend is signed: at
// -0.7 a note starts 0.7 octaves below its pitch, at 0.8 above it.
const Instrument* FindInstrument(std::string_view name) {
  // Two partials a hair apart beat slowly against each other, which keeps a long note alive.
  static const Instrument kInstruments[] = {
      {"musicbox", 0.002, 0.6, 0, {{1, 1, 1.2}, {2.002, 0.16, 0.5}, {4.01, 0.07, 0.2}, {6.27, 0.07, 0.05}}},
      {"bell", 0.002, 0.7, 0, {{1, 0.8, 1.3}, {1.003, 0.25, 1.3}, {2.76, 0.2, 0.35}, {5.4, 0.07, 0.12}}},
      {"harp", 0.004, 0.45, 0, {{1, 1, 0.8}, {2, 0.42, 0.42}, {3, 0.2, 0.22}, {4, 0.08, 0.13}, {5, 0.04, 0.08}}},
      {"piano",
       0.007,
       0.25,
       0,
       {{1, 0.7, 1.3}, {1.0012, 0.3, 0.6}, {2.001, 0.33, 0.7}, {3.004, 0.12, 0.4}, {4.009, 0.05, 0.25}}},
      {"marimba", 0.002, 0.2, 0, {{1, 1, 0.36}, {3.98, 0.25, 0.07}, {9.9, 0.04, 0.02}}},
      {"flute", 0.06, 0.1, 0, {{1, 0.52, 4}, {1.006, 0.06, 4}, {2, 0.11, 3}, {3, 0.04, 2}}},
      {"pad", 0.8, 0.4, 0, {{1, 0.6, 8}, {1.004, 0.25, 8}, {1.995, 0.16, 6}, {3.004, 0.05, 4}}},
      {"bass", 0.012, 0.15, 0, {{1, 1, 0.7}, {2, 0.45, 0.4}, {3, 0.16, 0.2}}},
      {"drop", 0.003, 0.05, -0.7, {{1, 1, 0.06}, {2, 0.08, 0.03}}},
      {"thud", 0.002, 0.05, 0.8, {{1, 1, 0.04}, {2.3, 0.3, 0.018}}},
  };
  for (const Instrument& instrument : kInstruments) {
    if (instrument.name == name) return &instrument;
  }
  return nullptr;
}

}  // namespace sound
