/*
 * Turns short scores into WAV bytes with SynthesiseScore and judges the sound by measuring it.
 * Listen decodes the left channel, and small meters for loudness, peak and pitch reduce the
 * samples to numbers that the tests can compare. The first tests use scores written inline to pin
 * down the header, timing, looping, limiting and error messages. The later ones hold the game's
 * music and sound effects to common bounds for loudness and clean edges.
 */
#include "sound/score.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>

namespace {

constexpr size_t kRate = 44100;
using Wave = std::span<const double>;

/// The left channel, from -1 to 1.
std::vector<double> Listen(std::string_view score) {
  // After a header of 44 bytes, a frame is two 16-bit samples. The loop steps by 4 bytes and
  // copies 2, so it reads the left sample and passes over the right. Dividing by 32768 maps the
  // lowest value, -32768, to exactly -1.
  constexpr size_t kHeaderBytes = 44, kFrameBytes = 4;
  const std::string wav = SynthesiseScore(score);
  std::vector<double> samples;
  for (size_t at = kHeaderBytes; at < wav.size(); at += kFrameBytes) {
    int16_t sample = 0;
    std::memcpy(&sample, &wav[at], sizeof sample);
    samples.push_back(sample / 32768.0);
  }
  return samples;
}

std::vector<double> ListenToAsset(const std::string& asset) {
  // A file that does not open reads as an empty string, which SynthesiseScore refuses as a silent
  // score, so a wrong name fails loudly.
  std::ifstream file(QUILLORY_CONTENT_DIR "/bundles/" + asset + ".score");
  return Listen(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The mean of the squares is already a power, hence 10 and not 20 before the logarithm. A constant
// 0.1 gives -20 dB, silence gives minus infinity, and an empty span gives NaN.
double Decibels(Wave wave) {
  double energy = 0;
  for (const double sample : wave) energy += sample * sample;
  return 10 * std::log10(energy / static_cast<double>(wave.size()));
}

// The wave must not be empty, since the least and greatest of an empty range are undefined.
double Peak(Wave wave) { return std::max(std::ranges::max(wave), -std::ranges::min(wave)); }

/// The semitone from A2 to A6 that is strongest, in hertz.
double Pitch(Wave wave) {
  // Each candidate tone is correlated with the wave, and the one with the largest sum wins. The
  // sum is complex, so its size does not depend on the phase at which the note starts. Silence
  // leaves the result at 0.
  double pitch = 0, strongest = 0;
  for (int semitone = -24; semitone <= 24; ++semitone) {
    const double frequency = 440 * std::exp2(semitone / 12.0);
    std::complex<double> sum;
    for (size_t i = 0; i < wave.size(); ++i) {
      sum += wave[i] * std::polar(1.0, 2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate);
    }
    if (std::abs(sum) > strongest) {
      strongest = std::abs(sum);
      pitch = frequency;
    }
  }
  return pitch;
}

TEST(Score, WritesAWavHeaderAndTheSameBytesEachTime) {
  using namespace std::string_view_literals;
  const auto score = "piece length=0.5 reverb=0.3\nnoise grains=200\nvoice harp\nstep 0.5\nA4";
  const std::string wav = SynthesiseScore(score);
  // The sv suffix keeps the zero bytes, at which a plain C string would end. Half a second of
  // 44100 frames of 4 bytes is 88200, or 0x15888, and the RIFF size is 36 more, 0x158AC.
  EXPECT_EQ(wav.substr(0, 44),
            "RIFF\xAC\x58\1\0WAVEfmt \x10\0\0\0\1\0\2\0\x44\xAC\0\0\x10\xB1\2\0\4\0\x10\0data\x88\x58\1\0"sv);
  EXPECT_EQ(wav.size(), 44 + 0x15888);
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole sound.
  EXPECT_TRUE(wav == SynthesiseScore(score));
}

TEST(Score, NotesSoundAtTheirPitchAndTime) {
  // At tempo 120 a beat lasts half a second, so there is one expected pitch for each of the 4
  // beats. In the second case the digits 1, 3 and 2 pick A, E and C from the chord, an octave
  // down, and the beat with the dot still yields E. In the third, half-beat steps put E5 on the
  // second beat and G5 on the third.
  const std::pair<const char*, std::vector<double>> cases[] = {
      {"voice flute\nA4 C#5 Bb3 -", {440, 554.4, 233.1, 233.1}},
      {"voice flute octave=-1 arpeggio=13.2\nstep 4\nA4+C5+E5", {220, 329.6, 329.6, 261.6}},
      {"voice flute\nA4 . . C4\nvoice flute\nstep 0.5\n. . E5 - G5 -", {440, 659.3, 784, 261.6}},
  };
  for (const auto& [notes, pitches] : cases) {
    const auto wave = Listen(std::string("piece tempo=120 length=4\n") + notes);
    ASSERT_EQ(wave.size(), 2 * kRate);
    for (size_t beat = 0; beat < pitches.size(); ++beat) {
      // The pitch is taken from 0.2 to 0.3 seconds into the beat, clear of the note's start and of
      // the next note.
      EXPECT_NEAR(Pitch(Wave(wave).subspan(beat * kRate / 2 + kRate / 5, kRate / 10)), pitches[beat], 0.1) << notes;
    }
  }
}

TEST(Score, ALoopSoundsTheSameWhereverItIsCut) {
  // The same swell and its echo, once across the seam and once clear of it.
  const auto across = Listen("piece length=4 loop=1 reverb=0.5\nnoise at=3.5 for=1");
  auto clear = Listen("piece length=4 loop=1 reverb=0.5\nnoise at=0.5 for=1");
  // Rotating by one second moves the swell from 0.5 to 3.5, so its second half wraps round to the
  // start just as in the other score.
  std::ranges::rotate(clear, clear.begin() + kRate);
  for (size_t i = 0; i < clear.size(); ++i) ASSERT_NEAR(across[i], clear[i], 0.0005) << i;
}

TEST(Score, ALevelTooHighIsHeldBelowClipping) {
  // The ceiling is 0.6: the chord must come right up to it but not pass it.
  EXPECT_NEAR(Peak(Listen("piece level=0\nvoice harp gain=10\nC4+E4+G4")), 0.6, 0.01);
}

TEST(Score, FaultsNameTheirLine) {
  // Blank lines and comments count as lines, as the second case shows. In the last case the first
  // bar line falls after 3 beats, which is right, and the second after 5 where 6 were due.
  const std::pair<const char*, const char*> cases[] = {
      {"", "line 1: the score is silent"},
      {"# A comment\n\nvoice harp", "line 3: a score starts with 'piece'"},
      {"piece length=nan", "line 1: 'nan' is not a number"},
      {"piece\nnoise every=0", "line 2: '0' is not a number from"},
      {"piece\nnoise gian=1", "line 2: unknown option 'gian'"},
      {"piece\nvoice kazoo", "line 2: unknown instrument 'kazoo'"},
      {"piece\nvoice harp arpeggio=102", "line 2: an arpeggio"},
      {"piece\nA4", "line 2: 'A4' comes before any voice"},
      {"piece\nvoice harp\n-", "line 3: there is no note to hold"},
      {"piece\nvoice harp\nC4+H4", "line 3: 'H4' is not a note"},
      {"piece\nvoice harp\nA4\nA4", "line 4: the voice runs past the end"},
      {"piece length=8 bar=3\nvoice harp\nA4 - - |\nA4 - |", "line 4: a bar line after 5 beats"},
  };
  for (const auto& [score, message] : cases) {
    EXPECT_THAT([&] { SynthesiseScore(score); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(message)));
  }
}

class Track : public testing::TestWithParam<const char*> {};

TEST_P(Track, IsLongEvenAndSeamless) {
  const auto samples = ListenToAsset(GetParam());
  const Wave wave = samples;
  ASSERT_GE(wave.size(), 30 * kRate);
  // A peak at the 0.6 ceiling would mean that the limit, and not the score, had set the loudness.
  EXPECT_LT(Peak(wave), 0.59) << "the peaks held the level down";
  EXPECT_NEAR(Decibels(wave), -24, 2);
  constexpr size_t kPhrase = 4 * kRate, kMoment = kRate / 100;
  // Phrases of 4 seconds keep a loud passage from making up for a faint one in the average. A
  // remainder shorter than a phrase is not measured.
  for (size_t at = 0; at + kPhrase <= wave.size(); at += kPhrase) {
    EXPECT_NEAR(Decibels(wave.subspan(at, kPhrase)), -24, 5) << "at second " << at / kRate;
  }
  // When the track repeats, its first sample follows its last. That jump may be no larger than the
  // largest step between neighbours in the first 10 milliseconds, or it would be heard as a click.
  double largestStep = 0;
  for (size_t i = 1; i < kMoment; ++i) largestStep = std::max(largestStep, std::abs(wave[i] - wave[i - 1]));
  EXPECT_LE(std::abs(wave.front() - wave.back()), largestStep);
}

INSTANTIATE_TEST_SUITE_P(Music, Track,
                         testing::Values("music/BGM_Entrance", "music/BGM_Rain", "music/BGM_Sea", "levelbgm/BGM_Level1",
                                         "levelbgm/BGM_Level2", "levelbgm/BGM_Level3", "levelbgm/BGM_Level4",
                                         "levelbgm/BGM_Level5", "levelbgm/BGM_Level6"));

TEST(SoundEffects, AreAudibleAndStartAndEndWithoutAClick) {
  // Walking the folder covers a new effect without a list to extend. The stem gets ".score" added
  // again in ListenToAsset.
  for (const auto& file : std::filesystem::directory_iterator(QUILLORY_CONTENT_DIR "/bundles/soundeffect")) {
    SCOPED_TRACE(file.path().stem());
    const auto wave = ListenToAsset("soundeffect/" + file.path().stem().string());
    EXPECT_NEAR(Decibels(wave), -24, 6);
    EXPECT_LT(Peak(wave), 0.61);
    EXPECT_NEAR(wave.front(), 0, 0.001);
    EXPECT_NEAR(wave.back(), 0, 0.001);
  }
}

}  // namespace
