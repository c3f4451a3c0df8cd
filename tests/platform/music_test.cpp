// The music macro notation, the speaker's timing on the headless platform, and the square
// waves that the audio output sounds.
#include "platform/core/music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/headless.h"
#include "platform/core/square_wave.h"

namespace tx {
namespace {

double totalSeconds(const std::vector<Note>& notes) {
  double t = 0;
  for (const auto& n : notes) {
    t += n.seconds;
  }
  return t;
}

TEST(Music, NoteNumbersFollowEqualTemperament) {
  EXPECT_NEAR(noteHz(1), 65.406, 0.001);  // the C of octave 0
  EXPECT_NEAR(noteHz(34), 440.0, 1e-9);   // the A of octave 2
  EXPECT_NEAR(noteHz(46), 880.0, 1e-9);
  EXPECT_NEAR(noteHz(61), 2093.005, 0.001);  // the C of octave 5
  EXPECT_NEAR(noteHz(84), 7902.133, 0.001);
}

TEST(Music, SixtyFourthNoteAtTempo200) {
  MusicState st;
  auto notes = parseMusic("L64T200N46", st);
  // The normal articulation sounds 7/8 of the note and keeps the rest silent.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_DOUBLE_EQ(notes[0].hz, 880.0);
  EXPECT_DOUBLE_EQ(notes[0].seconds, 0.01875 * 7 / 8);
  EXPECT_DOUBLE_EQ(notes[1].hz, 0.0);
  EXPECT_DOUBLE_EQ(totalSeconds(notes), 0.01875);
  EXPECT_EQ(st.tempo, 200);
  EXPECT_EQ(st.length, 64);
  // After "ML" the whole length sounds.
  st.articulation = Articulation::Legato;
  notes = parseMusic("l64t200n46", st);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (Note{880.0, 0.01875}));
}

TEST(Music, MenuScaleIsTheTwelveNotesOfOctaveFive) {
  MusicState st;
  auto notes = parseMusic("MBt255MLL64O5CC#DD#EFF#GG#AA#B", st);
  ASSERT_EQ(notes.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(notes[i].hz, 2093.005 * std::pow(2.0, i / 12.0), 0.001) << i;
    EXPECT_DOUBLE_EQ(notes[i].seconds, 240.0 / (255 * 64)) << i;
  }
  EXPECT_NEAR(notes[11].hz, 3951.066, 0.001);
  EXPECT_TRUE(st.background);
  EXPECT_EQ(st.articulation, Articulation::Legato);
  EXPECT_EQ(st.octave, 5);
}

TEST(Music, LettersLengthsDotsAndRests) {
  struct Case {
    const char* music;
    std::vector<Note> notes;
  };
  const double quarter = 0.5;  // T120 L4
  const std::vector<Case> cases = {
      {"MLO2A", {{440, quarter}}},
      {"ml o2 a", {{440, quarter}}},
      {"MLO2A8", {{440, quarter / 2}}},
      {"MLO2A.", {{440, quarter * 1.5}}},
      {"MLO2A..", {{440, quarter * 2.25}}},
      {"MLO2G#", {{noteHz(33), quarter}}},
      {"MLO2G+", {{noteHz(33), quarter}}},
      {"MLO2B-", {{noteHz(35), quarter}}},
      {"MLO3C-", {{noteHz(36), quarter}}},  // C flat is the B below
      {"MLO2>A<<A", {{880, quarter}, {220, quarter}}},
      {"MLO6>C", {{noteHz(73), quarter}}},  // ">" stops at octave 6
      {"MLN0", {{0, quarter}}},
      {"P8", {{0, quarter / 2}}},
      {"MLT60L2C", {{noteHz(49), 2.0}}},
      {"MSO2A", {{440, quarter * 0.75}, {0, quarter * 0.25}}},
      {"MNO2A", {{440, quarter * 0.875}, {0, quarter * 0.125}}},
  };
  for (const auto& c : cases) {
    MusicState st;
    auto notes = parseMusic(c.music, st);
    ASSERT_EQ(notes.size(), c.notes.size()) << c.music;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(notes[i].hz, c.notes[i].hz, 1e-9) << c.music;
      EXPECT_NEAR(notes[i].seconds, c.notes[i].seconds, 1e-12) << c.music;
    }
  }
}

TEST(Music, StringsTheNotationDoesNotAllowAreIllegalAndChangeNothing) {
  for (const char* bad : {"T31", "T256", "L0", "L65", "O7", "N85", "P0", "C65", "X", "H", "M", "MX",
                          "T", "O0C-", "O6B#", "L64T200N"}) {
    MusicState st;
    st.tempo = 150;
    try {
      parseMusic(std::string("T200") + bad, st);
      ADD_FAILURE() << bad << " was accepted";
    } catch (RunError& e) {
      EXPECT_EQ(e.code, kIllegalFunctionCall) << bad;
    }
    EXPECT_EQ(st.tempo, 150) << bad;
  }
}

TEST(Music, DotsLengthenANoteUpToAnHourAndNoFurther) {
  // T32 L1 is 7.5 s; fifteen dots make it 7.5 x 1.5^15 s, sixteen would pass an hour.
  MusicState st;
  const std::string fifteen = "T32L1C" + std::string(15, '.');
  const auto notes = parseMusic(fifteen, st);
  EXPECT_NEAR(totalSeconds(notes), 7.5 * std::pow(1.5, 15), 1e-9);
  for (const std::string& too_long :
       {"T32L1C" + std::string(16, '.'), "T32L1P1" + std::string(16, '.'),
        "T32L1N1" + std::string(16, '.'), "T255L64C" + std::string(400, '.')}) {
    MusicState before;
    before.tempo = 150;
    MusicState after = before;
    try {
      parseMusic(too_long, after);
      ADD_FAILURE() << too_long.size() << " characters were accepted";
    } catch (RunError& e) {
      EXPECT_EQ(e.code, kIllegalFunctionCall);
    }
    EXPECT_EQ(after.tempo, 150);
    // The speaker refuses it too: nothing sounds and the clock stays.
    HeadlessPlatform p;
    EXPECT_THROW(p.play(too_long), RunError);
    EXPECT_TRUE(p.sounds.empty());
    EXPECT_EQ(p.nowMicros(), 0);
  }
}

TEST(Speaker, PlayKeepsTheStateFromStringToString) {
  HeadlessPlatform p;
  p.play("MLL64T200");
  p.play("N46");
  ASSERT_EQ(p.sounds.size(), 1u);
  EXPECT_EQ(p.sounds[0], (Note{880, 0.01875}));
  EXPECT_EQ(p.nowMicros(), 18750);  // foreground by default: the program waits
  p.play("MBN46N46");
  EXPECT_EQ(p.nowMicros(), 18750);  // background: it goes on at once
  p.play("N46");  // a string without MB plays in the foreground: queued notes, then its own
  EXPECT_EQ(p.nowMicros(), 18750 + 3 * 18750);
  EXPECT_EQ(p.sounds.size(), 4u);
  p.play("MFN46");
  EXPECT_EQ(p.nowMicros(), 18750 + 4 * 18750);
}

TEST(Speaker, BackgroundQueueHoldsAboutThirtyTwoNotes) {
  HeadlessPlatform p;
  p.play("MBMLT200L64");
  std::string forty = "MB";
  for (int i = 0; i < 40; ++i) {
    forty += "N46";
  }
  p.play(forty);
  // The program is held up until only 32 notes are left to sound.
  EXPECT_EQ(p.nowMicros(), 8 * 18750);
  EXPECT_EQ(p.sounds.size(), 40u);
}

TEST(Speaker, ToneWaitsForThePreviousSoundOnlyInTheForeground) {
  HeadlessPlatform p;
  for (int i = 0; i < 3; ++i) {
    p.tone(1000, 0.182);
  }
  // SOUND in the foreground starts each tone when the one before has ended.
  EXPECT_EQ(p.nowMicros(), 2 * 10000);
  p.play("MB");
  for (int i = 0; i < 3; ++i) {
    p.tone(1000, 0.182);
  }
  EXPECT_EQ(p.nowMicros(), 2 * 10000);
  ASSERT_EQ(p.sounds.size(), 6u);
  EXPECT_EQ(p.sounds[5], (Note{1000, 0.182 / 18.2}));
}

// A note or a run of tones with the pause after it, in one wait: the same sounds and the
// same time as the calls one by one, in both music modes.
TEST(Speaker, SoundThenPauseInOneWaitKeepsTheTimeOfTheCallsOneByOne) {
  const std::vector<Platform::Tone> tones = {{800, 0.182}, {820, 0.182}, {840, 0.182}};
  for (const char* mode : {"MF", "MB"}) {
    SCOPED_TRACE(mode);
    const std::string note = std::string(mode) + "L64T200N46";  // the mode stays for the tones
    HeadlessPlatform one_by_one;
    one_by_one.play(note);
    one_by_one.pause(3711);
    for (const auto& t : tones) {
      one_by_one.tone(t.hz, t.ticks);
    }
    one_by_one.pause(25000);

    HeadlessPlatform joined;
    joined.playThenPause(note, 3711);
    joined.tonesThenPause(tones, 25000);
    EXPECT_EQ(joined.nowMicros(), one_by_one.nowMicros());
    EXPECT_EQ(joined.sounds, one_by_one.sounds);
  }
  // In the foreground: the note's 18,750 us, the pause, two tones' 10,000 us each (the
  // third begins as the program goes on) and the second pause.
  HeadlessPlatform p;
  p.playThenPause("L64T200N46", 3711);
  EXPECT_EQ(p.nowMicros(), 18750 + 371100);
  p.tonesThenPause(tones, 25000);
  EXPECT_EQ(p.nowMicros(), 18750 + 371100 + 2 * 10000 + 2500000);
}

TEST(Speaker, AnIllegalStringIsARunTimeError) {
  HeadlessPlatform p;
  EXPECT_THROW(p.play("Q"), RunError);
  EXPECT_TRUE(p.sounds.empty());
}

// Rising edges of a square wave: one per cycle.
int risingEdges(const std::vector<std::int16_t>& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    n += s[i - 1] < 0 && s[i] > 0;
  }
  return n;
}

TEST(SquareWave, FrequencyAndLengthOfANote) {
  SquareWave w(48000);
  std::vector<std::int16_t> s;
  w.render({880, 1.0}, s);
  EXPECT_EQ(s.size(), 48000u);
  EXPECT_NEAR(risingEdges(s), 880, 1);
  s.clear();
  w.render({1500, 0.5}, s);
  EXPECT_NEAR(risingEdges(s), 750, 1);
}

TEST(SquareWave, ShortNotesKeepTheirTotalLength) {
  SquareWave w(44100);
  std::vector<std::int16_t> s;
  for (int i = 0; i < 1000; ++i) {
    w.render({880, 0.01875}, s);
  }
  EXPECT_NEAR(static_cast<double>(s.size()), 18.75 * 44100, 1);
}

TEST(SquareWave, RestsAndUnplayableFrequenciesAreSilent) {
  SquareWave w(8000);
  std::vector<std::int16_t> s;
  w.render({0, 0.1}, s);
  w.render({7902, 0.1}, s);  // above half the sample rate
  ASSERT_EQ(s.size(), 1600u);
  for (auto v : s) {
    ASSERT_EQ(v, 0);
  }
}

}  // namespace
}  // namespace tx
