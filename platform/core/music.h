// The PC music macro notation of the era's BASIC: a PLAY string and the player state that
// persists between strings turn into notes of the speaker.
#pragma once

#include <string_view>
#include <vector>

namespace tx {

// One sound of the speaker: a frequency in hertz (0 is a rest) for a time. The beep is a
// sound of its own kind, whatever its pitch and length: an output may give it its own way
// (the terminal's bell as well), and a tone of the same pitch and length is no beep.
struct Note {
  enum class Kind { Tone, Beep };
  double hz = 0;
  double seconds = 0;
  Kind kind = Kind::Tone;
  bool operator==(const Note&) const = default;
};

// The beep: 800 Hz for a quarter of a second.
inline constexpr Note kBeep{800, 0.25, Note::Kind::Beep};

// How much of each note sounds; the rest of its length is silence.
enum class Articulation { Normal, Legato, Staccato };  // MN 7/8, ML all, MS 3/4

// What a PLAY string leaves behind for the next one.
struct MusicState {
  int tempo = 120;  // quarter notes per minute, T32 to T255
  int length = 4;   // 1/n of a whole note, L1 to L64
  int octave = 4;   // O0 to O6; the A of octave 2 is 440 Hz
  Articulation articulation = Articulation::Normal;
  bool background = false;  // MB: the program goes on while the notes sound
};

// The frequency of note number `n` (1 to 84; 1 is the C of octave 0) in equal temperament.
double noteHz(int n);

// The notes of `music` (upper or lower case, blanks ignored): T, L, O, <, >, N, P, the
// letters A to G with "#" / "+" (sharp) or "-" (flat), an optional length and dots, and MF,
// MB, MN, ML, MS. `state` is updated only when the whole string is valid; a string the
// notation does not allow throws RunError{kIllegalFunctionCall}, as PLAY did, and so does a
// note dotted to last more than about an hour, the longest sound the speaker takes.
std::vector<Note> parseMusic(std::string_view music, MusicState& state);

}  // namespace tx
