#pragma once

#include <string>
#include <string_view>

/// Plays a score (see docs/bundles.md) into the bytes of a WAV file: 44.1 kHz, 16 bits, stereo. The same text always
/// gives the same bytes. A fault throws `std::runtime_error`, whose message starts with the number of the line.
std::string SynthesiseScore(std::string_view scoreText);
