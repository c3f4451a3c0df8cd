// The sound setting on the terminal: the speaker, the terminal's bell in the notes' time,
// or silence; the notes keep their timing whatever the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/terminal/audio.h"
#include "tests/support/pseudo_terminal.h"

namespace tx {
namespace {

TEST(BellSchedule, ARingAtEachAudibleNotesStartAndOneForARunOfShortTones) {
  BellSchedule bells;
  const std::int64_t t0 = 1000000;
  bells.add({523, 0.25}, t0);
  bells.add({0, 0.25}, t0);  // a rest
  bells.add({659, 0.25}, t0);
  EXPECT_EQ(bells.untilNext(t0), 0);
  EXPECT_TRUE(bells.takeDue(t0));
  EXPECT_FALSE(bells.takeDue(t0 + 499999));
  EXPECT_EQ(bells.untilNext(t0 + 400000), 100000);
  EXPECT_TRUE(bells.takeDue(t0 + 500000));
  EXPECT_EQ(bells.untilNext(t0 + 500000), -1);

  // A siren: a hundred tones of 10 ms, one second, rings a quarter of a second apart.
  BellSchedule siren;
  for (int i = 0; i < 100; ++i) {
    siren.add({400.0 + i * 10, 0.01}, t0);
  }
  int rings = 0;
  for (std::int64_t t = t0; t <= t0 + 1000000; t += 1000) {
    rings += siren.takeDue(t) ? 1 : 0;
  }
  EXPECT_EQ(rings, 4);

  // A note handed over later starts when it is handed over.
  BellSchedule late;
  late.add({440, 0.1}, t0);
  late.add({440, 0.1}, t0 + 5000000);
  EXPECT_TRUE(late.takeDue(t0));
  EXPECT_EQ(late.untilNext(t0), 5000000);
}

struct Heard {
  int bells = 0;
  double seconds = 0;
};

// Beeps once, plays three eighth notes in the foreground and three in the background.
Heard playOn(SoundOutput output) {
  TerminalSettings settings;
  settings.drive_dir = "/tmp";
  settings.files_dir = "/tmp";
  settings.sound = output;
  PseudoTerminalPlatform p(settings);
  p.takeOutput();
  const auto start = std::chrono::steady_clock::now();
  p.beep();
  p.play("T120L8CDE");
  p.play("MBT120L8CDE");
  p.idle(0.9);
  Heard heard;
  heard.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string out = p.takeOutput();
  heard.bells = static_cast<int>(std::count(out.begin(), out.end(), '\a'));
  return heard;
}

TEST(TerminalSound, TheBellInTheNotesTimeOrSilenceAndTheSameTimingEither) {
  // 0.25 s of beep, 0.75 s of foreground notes, then the idle over the background ones.
  const Heard bell = playOn(SoundOutput::Bell);
  EXPECT_EQ(bell.bells, 7);
  EXPECT_GE(bell.seconds, 1.9);

  const Heard off = playOn(SoundOutput::Off);
  EXPECT_EQ(off.bells, 0);
  EXPECT_GE(off.seconds, 1.9);

  // The speaker: the beep alone also rings the bell, as before.
  const Heard speaker = playOn(SoundOutput::Speaker);
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_GE(speaker.seconds, 1.9);
}

}  // namespace
}  // namespace tx
