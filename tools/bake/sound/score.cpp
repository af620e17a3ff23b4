#include "sound/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "sound/score_reader.h"

namespace sound {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
/// Pitches, filters and envelopes are worked out once for this many samples.
constexpr size_t kBlock = 32;

using Samples = std::vector<float>;
using Stereo = std::array<Samples, 2>;

size_t ToSamples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
double ToSeconds(size_t samples) { return static_cast<double>(samples) / kRate; }
Samples WholeBlocks(double seconds) { return Samples((ToSamples(seconds) / kBlock + 1) * kBlock); }

/// From -1 to 1. The standard distributions differ between libraries; the generator does not.
double Draw(std::minstd_rand& random) { return static_cast<double>(random()) / std::minstd_rand::max() * 2 - 1; }

/// Rises from 0 to 1 along a quarter of a sine wave, so that a rise and a fall together keep their power.
double Rise(double share) { return std::sin(std::clamp(share, 0.0, 1.0) * kPi / 2); }

void ApplyEnvelope(Samples& samples, const auto& gainAt) {
  for (size_t block = 0; block < samples.size(); block += kBlock) {
    double gain = gainAt(ToSeconds(block));
    const double slope = (gainAt(ToSeconds(block + kBlock)) - gain) / kBlock;
    for (size_t i = block; i < block + kBlock; ++i, gain += slope) samples[i] *= static_cast<float>(gain);
  }
}

Samples Render(const Note& note) {
  constexpr double kDecaysToSilence = 7;  // 60 dB
  constexpr double kBendSeconds = 0.025;
  constexpr double kHighestPartial = 16000;
  const Instrument& instrument = *note.instrument;
  Samples samples = WholeBlocks(note.length + kDecaysToSilence * instrument.release);
  for (const Partial& partial : instrument.partials) {
    const double frequency = note.frequency * partial.ratio;
    if (frequency > kHighestPartial) continue;
    const double decay = partial.decay * std::pow(440 / note.frequency, 0.35);
    const double damping = std::exp(-1 / (decay * kRate));
    const size_t end = std::min(samples.size(), ToSamples(kDecaysToSilence * decay));
    // A point that spirals inward; its height is the wave.
    double x = partial.gain, y = 0, turnX = 0, turnY = 0;
    for (size_t block = 0; block < end; block += kBlock) {
      if (block == 0 || instrument.bend != 0) {
        const double bend = std::exp2(instrument.bend * std::exp(-ToSeconds(block) / kBendSeconds));
        const double angle = 2 * kPi * frequency * bend / kRate;
        turnX = damping * std::cos(angle);
        turnY = damping * std::sin(angle);
      }
      for (size_t i = block; i < block + kBlock; ++i) {
        samples[i] += static_cast<float>(y);
        const double nextX = x * turnX - y * turnY;
        y = x * turnY + y * turnX;
        x = nextX;
      }
    }
  }
  ApplyEnvelope(samples, [&](double time) {
    return Rise(time / instrument.attack) * std::exp(-std::max(0.0, time - note.length) / instrument.release);
  });
  return samples;
}

Samples Render(const Noise& noise, std::minstd_rand& random) {
  constexpr double kSoftening = 0.45;  // takes the edge off above some 4 kHz
  Samples samples = WholeBlocks(noise.length);
  const double chance = noise.grains > 0 ? noise.grains / kRate : 1;
  const double strength = 1 / std::sqrt(chance);
  const double damping = 1 / noise.resonance;
  double band = 0, low = 0, soft = 0;  // a state-variable filter, then one pole
  for (size_t block = 0; block < samples.size(); block += kBlock) {
    const double centre = noise.from * std::pow(noise.to / noise.from, std::min(1.0, ToSeconds(block) / noise.length));
    const double tuning = std::tan(kPi * centre / kRate);
    const double feedback = 1 / (1 + tuning * (tuning + damping));
    // A narrow band lets less noise through; this keeps the loudness the same for every band.
    const double makeUp = std::sqrt(damping / tuning);
    for (size_t i = block; i < block + kBlock; ++i) {
      const double input = std::abs(Draw(random)) <= chance ? Draw(random) * strength : 0;
      const double output = feedback * (band + tuning * (input - low));
      low += 2 * tuning * output;
      band = 2 * output - band;
      soft += kSoftening * (output * makeUp - soft);
      samples[i] = static_cast<float>(soft);
    }
  }
  ApplyEnvelope(samples, [&](double time) {
    const double share = time / noise.length;
    return Rise(std::min(share / noise.peak, (1 - share) / (1 - noise.peak)));
  });
  return samples;
}

/// In a loop, what rings past the end is heard at the start.
void MixIn(Stereo& mix, const Samples& samples, double start, double gain, double pan, bool loops) {
  const auto left = static_cast<float>(gain * Rise((1 - pan) / 2));
  const auto right = static_cast<float>(gain * Rise((1 + pan) / 2));
  size_t at = ToSamples(start);
  for (const float sample : samples) {
    if (at >= mix[0].size()) {
      if (!loops) return;
      at %= mix[0].size();
    }
    mix[0][at] += sample * left;
    mix[1][at++] += sample * right;
  }
}

/// A small hall: damped echoes side by side, then blurred by all-pass filters.
class Reverb {
 public:
  /// Halls of slightly different sizes for the two ears make the sound wide.
  explicit Reverb(size_t extraDelay) {
    for (const size_t delay : {1231, 1373, 1511, 1657, 1801, 1949}) echoes_.push_back({Samples(delay + extraDelay)});
    for (const size_t delay : {587, 421, 233}) blurs_.push_back({Samples(delay + extraDelay)});
  }

  float Process(float input) {
    constexpr float kFeedback = 0.85f, kBrightness = 0.55f, kBlur = 0.6f, kInputGain = 0.22f;
    float output = 0;
    for (Delay& echo : echoes_) {
      output += echo.Oldest();
      echo.damped += kBrightness * (echo.Oldest() - echo.damped);
      echo.Push(input * kInputGain + echo.damped * kFeedback);
    }
    for (Delay& blur : blurs_) {
      const float fed = output + blur.Oldest() * kBlur;
      output = blur.Oldest() - fed * kBlur;
      blur.Push(fed);
    }
    return output;
  }

 private:
  struct Delay {
    Samples ring;
    size_t at = 0;
    float damped = 0;

    float Oldest() const { return ring[at]; }
    void Push(float sample) {
      ring[at] = sample;
      if (++at == ring.size()) at = 0;
    }
  };
  std::vector<Delay> echoes_, blurs_;
};

void AddReverb(Samples& channel, const Score& score, Reverb reverb) {
  constexpr double kRingSeconds = 3;
  if (score.loops) {
    // The hall is still ringing with the end of the piece when it starts again.
    const size_t lead = std::min(channel.size(), ToSamples(kRingSeconds));
    for (size_t i = channel.size() - lead; i < channel.size(); ++i) reverb.Process(channel[i]);
  }
  for (float& sample : channel) sample += static_cast<float>(score.reverb) * reverb.Process(sample);
}

void FadeOut(Samples& channel) {
  const size_t length = channel.size() / 4;
  for (size_t i = 0; i < length; ++i) {
    channel[channel.size() - 1 - i] *= static_cast<float>(Rise(ToSeconds(i) / ToSeconds(length)));
  }
}

/// Brings a loop as a whole, or the loudest moment of an effect, to the score's level, as far as the peaks allow.
double GainToLevel(const Stereo& mix, const Score& score) {
  constexpr double kMomentSeconds = 0.1;
  constexpr double kHighestPeak = 0.6;  // leaves room for an effect over the music
  const size_t window = score.loops ? mix[0].size() : ToSamples(kMomentSeconds);
  const auto power = [&](size_t i) { return (mix[0][i] * mix[0][i] + mix[1][i] * mix[1][i]) / 2.0; };
  double energy = 0, mostEnergy = 0;
  float peak = 0;
  for (size_t i = 0; i < mix[0].size(); ++i) {
    energy += power(i) - (i >= window ? power(i - window) : 0);
    mostEnergy = std::max(mostEnergy, energy);
    peak = std::max({peak, std::abs(mix[0][i]), std::abs(mix[1][i])});
  }
  if (peak == 0) return 0;
  const double loudness = std::sqrt(mostEnergy / static_cast<double>(window));
  return std::min(std::pow(10, score.level / 20) / loudness, kHighestPeak / peak);
}

std::string EncodeWav(const Stereo& mix, double gain) {
  constexpr uint32_t kFrameBytes = 4;
  const auto dataBytes = static_cast<uint32_t>(mix[0].size() * kFrameBytes);
  std::string wav;
  const auto put = [&wav](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> 8 * i);
  };
  wav += "RIFF";
  put(36 + dataBytes, 4);
  wav += "WAVEfmt ";
  put(16, 4);  // the size of this chunk
  put(1, 2);   // uncompressed
  put(2, 2);   // channels
  put(kRate, 4);
  put(kRate * kFrameBytes, 4);
  put(kFrameBytes, 2);
  put(16, 2);  // bits per sample
  wav += "data";
  put(dataBytes, 4);
  wav.reserve(wav.size() + dataBytes);
  for (size_t i = 0; i < mix[0].size(); ++i) {
    for (const Samples& channel : mix) put(static_cast<uint32_t>(static_cast<int>(channel[i] * gain * INT16_MAX)), 2);
  }
  return wav;
}

std::string Synthesise(const Score& score) {
  // No hand strikes two notes quite alike, or quite on time.
  constexpr double kTouchSpread = 0.12, kLatestSeconds = 0.012;
  std::minstd_rand random;
  Stereo mix;
  mix.fill(Samples(ToSamples(score.length)));
  for (const Note& note : score.notes) {
    const double gain = note.gain * (1 + kTouchSpread * Draw(random));
    const double late = score.loops ? kLatestSeconds * std::abs(Draw(random)) : 0;
    MixIn(mix, Render(note), note.start + late, gain, note.pan, score.loops);
  }
  for (const Noise& noise : score.noises) {
    MixIn(mix, Render(noise, random), noise.start, noise.gain, noise.pan, score.loops);
  }
  if (score.reverb > 0) {
    AddReverb(mix[0], score, Reverb(0));
    AddReverb(mix[1], score, Reverb(37));
  }
  if (!score.loops) std::ranges::for_each(mix, FadeOut);
  return EncodeWav(mix, GainToLevel(mix, score));
}

}  // namespace
}  // namespace sound

std::string SynthesiseScore(std::string_view scoreText) { return sound::Synthesise(sound::ReadScore(scoreText)); }
