// The PC music macro notation: PLAY strings to notes.
#include "platform/core/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/core/faults.h"

namespace tx {

// Turns a PLAY string into timed tones and rests. parseMusic draws characters and numbers from a
// Reader and applies each command to a working copy of the player state, so a command affects what
// follows it. For a note, noteSeconds works out the full length and addSound splits it into sound
// and silence. Notes are numbered in semitones from 1, with 34 as the 440 Hz reference.
double noteHz(int n) {
  return 440.0 * std::pow(2.0, (n - 34) / 12.0);
}

namespace {

// Semitones above C of the letters A to G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Blanks are skipped before a token but not inside a number: "L1 6" reads 1, and the stray 6 then
// fails as a command.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool done() {
    skipBlanks();
    return i_ >= s_.size();
  }
  // The next character in upper case; '\0' at the end.
  char next() {
    skipBlanks();
    if (i_ >= s_.size()) {
      return '\0';
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++])));
  }
  // Consumes the character only on a match; a letter in `c` must be upper case.
  bool take(char c) {
    skipBlanks();
    if (i_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[i_])) == c) {
      ++i_;
      return true;
    }
    return false;
  }
  std::optional<int> number() {
    skipBlanks();
    if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      return std::nullopt;
    }
    long v = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      // The cap prevents overflow on long digit runs, yet stays above every bound used here, so
      // the range check still rejects them.
      v = std::min(v * 10 + (s_[i_++] - '0'), 100000L);
    }
    return static_cast<int>(v);
  }
  // A number that must be there and lie within the bounds.
  int number(int low, int high) {
    auto v = number();
    if (!v || *v < low || *v > high) {
      throw RunError{kIllegalFunctionCall};
    }
    return *v;
  }
  int dots() {
    int n = 0;
    while (take('.')) {
      ++n;
    }
    return n;
  }

 private:
  void skipBlanks() {
    while (i_ < s_.size() && s_[i_] == ' ') {
      ++i_;
    }
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

// The longest sound the speaker takes, 65535 clock ticks of 1/18.2 s (about an hour). Each
// dot makes a note half as long again, so a run of dots would otherwise grow it past any
// clock and on to infinity.
constexpr double kLongestNoteSeconds = 65535 / 18.2;

double noteSeconds(const MusicState& st, int length, int dots) {
  // A whole note is four beats of 60 / tempo seconds: T120 with L4 gives 240 / 480 = 0.5 s.
  double seconds = 240.0 / (st.tempo * length);
  for (int d = 0; d < dots; ++d) {
    seconds *= 1.5;
    if (seconds > kLongestNoteSeconds) {
      throw RunError{kIllegalFunctionCall};
    }
  }
  return seconds;
}

void addSound(std::vector<Note>& out, const MusicState& st, int n, double seconds) {
  // Note 0 is a rest of full length, with no articulation gap.
  if (n == 0) {
    out.push_back({0, seconds});
    return;
  }
  double part = st.articulation == Articulation::Legato   ? 1.0
                : st.articulation == Articulation::Normal ? 7.0 / 8.0
                                                          : 3.0 / 4.0;
  out.push_back({noteHz(n), seconds * part});
  // The gap keeps the beat: a 0.5 s note at 7/8 is 0.4375 s of tone and 0.0625 s of rest.
  if (part < 1.0) {
    out.push_back({0, seconds * (1.0 - part)});
  }
}

}  // namespace

std::vector<Note> parseMusic(std::string_view music, MusicState& state) {
  MusicState st = state;
  std::vector<Note> notes;
  Reader r(music);
  while (!r.done()) {
    const char c = r.next();
    if (c >= 'A' && c <= 'G') {
      // The A of octave 2 is 2 * 12 + 9 + 1 = 34.
      int n = st.octave * 12 + kSemitone[c - 'A'] + 1;
      if (r.take('#') || r.take('+')) {
        ++n;
      } else if (r.take('-')) {
        --n;
      }
      // C flat in octave 0 gives 0, which addSound would take for a rest; B sharp in octave 6
      // gives 85.
      if (n < 1 || n > 84) {
        throw RunError{kIllegalFunctionCall};
      }
      // A length after the letter holds for this note only; st.length stays.
      int length = st.length;
      if (auto l = r.number()) {
        if (*l < 1 || *l > 64) {
          throw RunError{kIllegalFunctionCall};
        }
        length = *l;
      }
      addSound(notes, st, n, noteSeconds(st, length, r.dots()));
    } else if (c == 'N') {
      int n = r.number(0, 84);
      addSound(notes, st, n, noteSeconds(st, st.length, r.dots()));
    } else if (c == 'P') {
      int length = r.number(1, 64);
      notes.push_back({0, noteSeconds(st, length, r.dots())});
    } else if (c == 'T') {
      st.tempo = r.number(32, 255);
    } else if (c == 'L') {
      st.length = r.number(1, 64);
    } else if (c == 'O') {
      st.octave = r.number(0, 6);
    } else if (c == '>') {
      // Octave steps stop at the ends instead of failing.
      st.octave = std::min(st.octave + 1, 6);
    } else if (c == '<') {
      st.octave = std::max(st.octave - 1, 0);
    } else if (c == 'M') {
      // A string ending after M yields '\0' here and fails.
      switch (r.next()) {
        case 'F':
          st.background = false;
          break;
        case 'B':
          st.background = true;
          break;
        case 'N':
          st.articulation = Articulation::Normal;
          break;
        case 'L':
          st.articulation = Articulation::Legato;
          break;
        case 'S':
          st.articulation = Articulation::Staccato;
          break;
        default:
          throw RunError{kIllegalFunctionCall};
      }
    } else {
      throw RunError{kIllegalFunctionCall};
    }
  }
  // Any throw above skips this, leaving the caller's state untouched.
  state = st;
  return notes;
}

}  // namespace tx
