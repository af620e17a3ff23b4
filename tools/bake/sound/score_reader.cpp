/*
 * Turns the text of a score into flat lists of notes and noises, timed in seconds. The 'piece'
 * line has to come first, because it sets the tempo and the length that later lines are measured
 * against. Noises are written out at once, while voices and steps gather in staves, counted in
 * beats, until the end of the text, when each voice plays each chord of its staff. Faults below
 * are thrown without a place, and ReadScore adds the line number.
 */
#include "sound/score_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sound {
namespace {

// Beats are summed in floating point, so three steps of 0.1 end a hair past 0.3. Comparisons of
// positions allow for this much.
constexpr double kTolerance = 1e-6;
constexpr double kLongestPiece = 600;  // seconds

// Empty parts in the middle are kept, so blank lines still count towards line numbers. A separator
// at the very end adds no part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

double Number(const std::string& text, double least, double most) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The range test is negated so that "nan", which strtod accepts, is refused too: any comparison
  // with it is false. `*end` catches leftovers, as in "3x".
  if (text.empty() || *end || !(value >= least && value <= most)) {
    throw std::invalid_argument(fmt::format("'{}' is not a number from {} to {}", text, least, most));
  }
  return value;
}

/// Of a note such as "A4", "F#3" or "Bb5".
double Frequency(const std::string& note) {
  // The blanks stand for the black keys, so the position found is the number of semitones above C:
  // 0 for C, 5 for F, 9 for A.
  const size_t letter = std::string_view("C D EF G A B").find(note.empty() ? '?' : note[0]);
  const bool altered = note.size() == 3 && (note[1] == '#' || note[1] == 'b');
  if (letter == std::string_view::npos || note.size() != (altered ? 3 : 2) || note.back() < '0' || note.back() > '8') {
    throw std::invalid_argument(fmt::format("'{}' is not a note", note));
  }
  const int accidental = altered ? (note[1] == '#' ? 1 : -1) : 0;
  // For "F#3" this is 5 - 9 + 1 - 12 = -15 semitones, which gives about 185 Hz.
  const int fromA4 = static_cast<int>(letter) - 9 + accidental + 12 * (note.back() - '4');
  return 440 * std::exp2(fromA4 / 12.0);
}

/// The `key=value` words that end a line. Each has to be taken.
class Options {
 public:
  explicit Options(std::istream& words) {
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      // A word without '=' gets an empty value, which Number refuses. When a key is repeated, the
      // last value wins.
      values_[word.substr(0, equals)] = equals == std::string::npos ? "" : word.substr(equals + 1);
    }
  }

  // Extracting removes the entry, so whatever is left after all the takes is a key that nobody
  // asked for.
  std::string TakeText(const std::string& key) {
    const auto entry = values_.extract(key);
    return entry ? entry.mapped() : "";
  }
  // The range applies to written values only; the fallback is returned as it is.
  double Take(const std::string& key, double fallback, double least, double most) {
    return values_.contains(key) ? Number(TakeText(key), least, most) : fallback;
  }
  void RefuseTheRest() const {
    if (!values_.empty()) throw std::invalid_argument(fmt::format("unknown option '{}'", values_.begin()->first));
  }

 private:
  std::map<std::string, std::string> values_;
};

struct Voice {
  const Instrument* instrument;
  // Transposition is a factor on the frequency, such as 0.5 for `octave=-1`.
  double gain, pan, transposition;
  std::string arpeggio;
};

/// Times are in beats.
struct Chord {
  double start, length;
  // Empty for a rest, which takes up time but adds no notes.
  std::vector<double> frequencies;
};

/// Voices that were declared together, and the notes that they share.
struct Staff {
  std::vector<Voice> voices;
  std::vector<Chord> chords;
  // The beat at which the next step starts.
  double end = 0;
};

/// Reads a score line by line. A fault throws `std::invalid_argument`.
class Reader {
 public:
  void ReadLine(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') return;
    if (word == "piece") return ReadPiece(Options(words));
    // A piece is at least 0.05 beats long, so 0 can only mean that none has been read.
    if (beats_ == 0) throw std::invalid_argument("a score starts with 'piece'");
    if (word == "noise") return ReadNoise(Options(words));
    if (word == "voice") {
      words >> word;
      return ReadVoice(word, Options(words));
    }
    if (word == "step") {
      // If nothing follows, the word is still "step", and Number refuses it.
      words >> word;
      step_ = Number(word, 0.01, 64);
      return;
    }
    do ReadStep(word);
    while (words >> word);
  }

  // Call this once, after the last line, because it moves the score out of the reader.
  Score Finish() {
    for (const Staff& staff : staves_) {
      for (const Voice& voice : staff.voices) {
        for (const Chord& chord : staff.chords) Play(voice, chord);
      }
    }
    if (score_.notes.empty() && score_.noises.empty()) throw std::invalid_argument("the score is silent");
    return std::move(score_);
  }

 private:
  void ReadPiece(Options options) {
    if (beats_ != 0) throw std::invalid_argument("a score has only one 'piece'");
    beat_ = 60 / options.Take("tempo", 60, 20, 400);
    // The limit is in seconds but the option in beats: at tempo 120 a beat lasts 0.5 s, so up to
    // 1200 beats are allowed.
    beats_ = options.Take("length", 1, 0.05, kLongestPiece / beat_);
    bar_ = options.Take("bar", 4, 1, 16);
    score_.length = beats_ * beat_;
    score_.loops = options.Take("loop", 0, 0, 1) != 0;
    score_.reverb = options.Take("reverb", 0, 0, 1);
    score_.level = options.Take("level", score_.level, -60, 0);
    options.RefuseTheRest();
  }

  void ReadNoise(Options options) {
    Noise noise{};
    const double first = options.Take("at", 0, 0, beats_);
    // By default the noise repeats after the whole piece, which means that it sounds only once.
    const double every = options.Take("every", beats_, 0.01, beats_);
    noise.length = options.Take("for", beats_, 0.005, beats_) * beat_;
    noise.from = options.Take("from", 1000, 20, 16000);
    noise.to = options.Take("to", noise.from, 20, 16000);
    noise.resonance = options.Take("resonance", 0.7, 0.1, 50);
    noise.peak = options.Take("peak", 0.5, 0.01, 0.99);
    noise.grains = options.Take("grains", 0, 0, 10000);
    noise.gain = options.Take("gain", 1, 0.001, 10);
    noise.pan = options.Take("pan", 0, -1, 1);
    options.RefuseTheRest();
    // The tolerance keeps a rounded sum such as 3.9999999 from adding a repeat at the very end of
    // a 4-beat piece.
    for (double at = first; at < beats_ - kTolerance; at += every) {
      noise.start = at * beat_;
      score_.noises.push_back(noise);
    }
  }

  void ReadVoice(const std::string& instrument, Options options) {
    Voice voice{FindInstrument(instrument), options.Take("gain", 1, 0.001, 10), options.Take("pan", 0, -1, 1),
                std::exp2(options.Take("octave", 0, -4, 4)), options.TakeText("arpeggio")};
    options.RefuseTheRest();
    if (!voice.instrument) throw std::invalid_argument(fmt::format("unknown instrument '{}'", instrument));
    if (voice.arpeggio.find_first_not_of("123456789.") != std::string::npos) {
      throw std::invalid_argument("an arpeggio is made of the digits 1 to 9 and dots");
    }
    // Voices in a row join one staff. The first voice after some steps opens a new staff, which
    // starts again at beat 0 and so sounds together with the earlier ones.
    if (staves_.empty() || !staves_.back().chords.empty()) staves_.emplace_back();
    staves_.back().voices.push_back(std::move(voice));
  }

  void ReadStep(const std::string& word) {
    if (staves_.empty()) throw std::invalid_argument(fmt::format("'{}' comes before any voice", word));
    Staff& staff = staves_.back();
    if (word == "|") {
      // The remainder is the signed distance to the nearest bar line, so a sum just below a whole
      // bar passes as well as one just above.
      if (std::abs(std::remainder(staff.end, bar_)) > kTolerance) {
        throw std::invalid_argument(fmt::format("a bar line after {:g} beats does not end a bar", staff.end));
      }
      return;
    }
    if (word == "-") {
      if (staff.chords.empty()) throw std::invalid_argument("there is no note to hold");
      // A hold lengthens the latest chord instead of striking it again; after a rest it lengthens
      // the rest.
      staff.chords.back().length += step_;
    } else {
      Chord& chord = staff.chords.emplace_back(Chord{staff.end, step_, {}});
      if (word != ".") {
        for (const std::string& note : Split(word, '+')) chord.frequencies.push_back(Frequency(note));
      }
    }
    staff.end += step_;
    if (staff.end > beats_ + kTolerance) throw std::invalid_argument("the voice runs past the end of the piece");
  }

  void Play(const Voice& voice, const Chord& chord) {
    const auto add = [&](double start, double length, double frequency) {
      score_.notes.push_back(
          {voice.instrument, start * beat_, length * beat_, frequency * voice.transposition, voice.gain, voice.pan});
    };
    if (voice.arpeggio.empty() || chord.frequencies.empty()) {
      for (const double frequency : chord.frequencies) add(chord.start, chord.length, frequency);
      return;
    }
    const size_t count = voice.arpeggio.size();
    const double step = chord.length / static_cast<double>(count);
    for (size_t i = 0; i < count; ++i) {
      if (voice.arpeggio[i] == '.') continue;
      // Dots after a digit prolong its note, and leading dots are silent. Over a chord of 2 beats,
      // "1.2." has steps of 0.5 and gives two notes of 1 beat each, at 0 and 1. After the last
      // digit the search finds nothing, and the minimum turns that into the end of the pattern.
      const size_t next = std::min(voice.arpeggio.find_first_not_of('.', i + 1), count);
      // Digits beyond the chord wrap around: 4 on a chord of three notes plays the first one.
      const size_t index = static_cast<size_t>(voice.arpeggio[i] - '1') % chord.frequencies.size();
      add(chord.start + step * static_cast<double>(i), step * static_cast<double>(next - i), chord.frequencies[index]);
    }
  }

  Score score_;
  std::vector<Staff> staves_;
  double beat_ = 1;                        // seconds
  double beats_ = 0, bar_ = 4, step_ = 1;  // beats
};

}  // namespace

Score ReadScore(std::string_view text) {
  Reader reader;
  int number = 0;
  try {
    for (const std::string& line : Split(std::string(text), '\n')) {
      ++number;
      reader.ReadLine(line);
    }
    return reader.Finish();
  } catch (const std::invalid_argument& fault) {
    // Faults from Finish carry the number of the last line. An empty text has no lines, hence the
    // minimum of 1.
    throw std::runtime_error(fmt::format("line {}: {}", std::max(number, 1), fault.what()));
  }
}

}  // namespace sound
