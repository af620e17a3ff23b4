#pragma once

#include <string_view>
#include <vector>

#include "sound/instruments.h"

namespace sound {

// Times are in seconds and frequencies in hertz. A pan runs from -1, left, to 1.

struct Note {
  const Instrument* instrument;
  double start, length, frequency, gain, pan;
};

/// A swell of noise through a band-pass filter that sweeps between two frequencies.
struct Noise {
  double start, length, from, to, resonance;
  double peak;    ///< the share of the length at which it is loudest
  double grains;  ///< crackles per second; 0 is a smooth hiss
  double gain, pan;
};

/// Everything that sounds in a piece, with repeats and arpeggios written out.
struct Score {
  double length = 0;
  bool loops = false;
  double reverb = 0;
  double level = -23;  ///< decibels below full scale
  std::vector<Note> notes;
  std::vector<Noise> noises;
};

/// Throws `std::runtime_error`, naming the line.
Score ReadScore(std::string_view text);

}  // namespace sound
