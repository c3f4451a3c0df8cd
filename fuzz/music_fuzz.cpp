// Fuzz target for the music macro notation. The input is a PLAY string, or two of them split
// at a "|": the first sets up the player state that the second starts from.
//  - A string is either notes or RunError{kIllegalFunctionCall}, never anything else, and a
//    refused string leaves the state as it was.
//  - Every note sounds a frequency of the 84 notes or is a rest, for a finite time that is not
//    negative, and the state stays within the notation's bounds.
//  - The headless speaker plays the strings one after the other and sounds the same notes.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/core/faults.h"
#include "platform/core/headless.h"
#include "platform/core/music.h"

namespace {

using tx::fuzz::check;

bool sameState(const tx::MusicState& a, const tx::MusicState& b) {
  return a.tempo == b.tempo && a.length == b.length && a.octave == b.octave &&
         a.articulation == b.articulation && a.background == b.background;
}

bool stateInBounds(const tx::MusicState& s) {
  return s.tempo >= 32 && s.tempo <= 255 && s.length >= 1 && s.length <= 64 && s.octave >= 0 &&
         s.octave <= 6;
}

void checkNotes(const std::vector<tx::Note>& notes) {
  const double lowest_hz = tx::noteHz(1);
  const double highest_hz = tx::noteHz(84);
  for (const tx::Note& n : notes) {
    check(n.hz == 0 || (n.hz >= lowest_hz && n.hz <= highest_hz),
          "a note is a rest or one of the 84 notes");
    check(std::isfinite(n.seconds) && n.seconds >= 0, "a note lasts a finite time, not negative");
  }
}

// The notes of `music` from `state`, checked; nothing for a refused string.
std::optional<std::vector<tx::Note>> parse(std::string_view music, tx::MusicState& state) {
  const tx::MusicState before = state;
  try {
    std::vector<tx::Note> notes = tx::parseMusic(music, state);
    checkNotes(notes);
    check(stateInBounds(state), "the state stays within the notation's bounds");
    return notes;
  } catch (const tx::RunError& e) {
    check(e.code == tx::kIllegalFunctionCall, "a refused string is an illegal function call");
    check(sameState(state, before), "a refused string leaves the state as it was");
    return std::nullopt;
  }
}

// Plays `music` on the speaker and checks that it sounds `notes`, or nothing when refused.
void play(tx::HeadlessPlatform& platform, std::string_view music,
          const std::optional<std::vector<tx::Note>>& notes) {
  const std::size_t sounded = platform.sounds.size();
  const std::int64_t started_us = platform.nowMicros();
  try {
    platform.play(music);
    check(notes.has_value(), "the speaker plays only what the notation allows");
  } catch (const tx::RunError&) {
    check(!notes, "the speaker refuses only what the notation refuses");
  }
  const std::vector<tx::Note> sounds(platform.sounds.begin() + static_cast<long>(sounded),
                                     platform.sounds.end());
  check(sounds == notes.value_or(std::vector<tx::Note>{}), "the speaker sounds the string's notes");
  check(platform.nowMicros() >= started_us, "the clock never goes back while music plays");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t bar = input.find('|');
  const std::string_view setup = bar == std::string_view::npos ? "" : input.substr(0, bar);
  const std::string_view music = bar == std::string_view::npos ? input : input.substr(bar + 1);

  tx::MusicState state;
  tx::HeadlessPlatform platform;
  if (!setup.empty()) {
    auto setup_notes = parse(setup, state);
    play(platform, setup, setup_notes);
  }
  play(platform, music, parse(music, state));
  return 0;
}
