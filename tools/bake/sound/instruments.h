#pragma once

#include <string_view>
#include <vector>

namespace sound {

/// One sine wave of an instrument's tone.
struct Partial {
  double ratio;  ///< to the note's frequency
  double gain;
  double decay;  ///< seconds in which it falls to 1/e, at A4; higher notes die sooner
};

/// A tone colour, as a sum of dying sine waves.
struct Instrument {
  std::string_view name;
  double attack;   ///< seconds
  double release;  ///< seconds to fall to 1/e once the note is let go
  double bend;     ///< octaves from which the note slides to its pitch
  std::vector<Partial> partials;
};

/// Null for an unknown name.
const Instrument* FindInstrument(std::string_view name);

}  // namespace sound
