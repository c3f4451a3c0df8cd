// The accident sequence of help topic 8: the plant picture and its labels, the siren and
// the sweeps, the blinking mark, the timer-driven plume and THE END, and the menu after it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/console.h"
#include "programs/guide/accident_show.h"
#include "programs/guide/plume_travel.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx {
namespace {

using test::fixtureText;
using test::golden;
using test::Road;

struct Bench {
  HeadlessPlatform p;
  Common c;
  Console con{c, p, HandlerKind::Guide};
};

// The rows that hold "≈" at the plume's newest column.
std::set<int> plumeRows(const Screen& s, int col) {
  std::set<int> rows;
  for (int row = 1; row <= 24; ++row) {
    if (s.cell(row, col).ch == 247) {
      rows.insert(row);
    }
  }
  return rows;
}

std::set<int> rowRange(int first, int last) {
  std::set<int> rows;
  for (int r = first; r <= last; ++r) {
    rows.insert(r);
  }
  return rows;
}

// Every wait that gives up the processor, with the screen as it stood.
class WaitWatch final : public HeadlessPlatform {
 public:
  std::vector<std::pair<std::int64_t, std::string>> waits;  // time, screen

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override {
    if (timeout_us != 0) {
      waits.emplace_back(nowMicros(), screen().dump());
    }
    return HeadlessPlatform::waitRawKey(timeout_us, reading);
  }
};

// The show wakes to draw: a plume step is one wake-up, and the siren, the release sweeps
// and the pauses after them take one wait each.
TEST(AccidentShow, WakesOnceForEachThingItDraws) {
  WaitWatch p;
  Common c;
  Console con{c, p, HandlerKind::Guide};
  showAccidentSequence(con);
  auto firstShowing = [&](const std::string& text) {
    return std::find_if(p.waits.begin(), p.waits.end(),
                        [&](const auto& w) { return w.second.find(text) != std::string::npos; });
  };
  const auto released = firstShowing("A RADIOACTIVE PLUME IS RELEASED");
  const auto first_step = firstShowing("╔≈");  // the first step, at row 7, column 33
  const auto end = firstShowing("`THE END'");
  ASSERT_NE(end, p.waits.end());
  // The pause before the message, the sweeps with the pause after them, then the first
  // step: nothing else wakes the program in those five seconds.
  EXPECT_EQ(first_step - released, 2);
  EXPECT_EQ(end - first_step, 32);  // the 33 steps, the last of them writing "END" after
  // Between two wake-ups of the whole show, the screen changes but for a few pauses that
  // end in a note (the last frame of a routine) or that arm the plume's timer.
  int unchanged = 0;
  for (std::size_t i = 1; i < p.waits.size(); ++i) {
    unchanged += p.waits[i].second == p.waits[i - 1].second;
  }
  EXPECT_LE(unchanged, 25) << p.waits.size() << " wake-ups";
}

TEST(PlumeTravel, WidensStepByStepAndTouchesTheGroundAt54And56) {
  Bench b;
  b.con.line(16, 12, "***   A RADIOACTIVE PLUME IS RELEASED!!   ***");
  PlumeTravel plume(b.con);
  for (int c = 33; c <= 65; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    const bool ended = plume.step();
    EXPECT_EQ(plume.column(), c);
    EXPECT_EQ(ended, c == 65);
    std::set<int> expected = c < 37   ? rowRange(7, 7)
                             : c < 40 ? rowRange(6, 8)
                             : c < 43 ? rowRange(5, 9)
                             : c < 46 ? rowRange(4, 10)
                             : c < 49 ? rowRange(3, 11)
                                      : rowRange(2, 11);
    if (c == 54 || c == 56) {
      expected.insert(12);
    }
    EXPECT_EQ(plumeRows(b.p.screen(), c), expected);
    // The release message goes at the fourth step, before the first explanation line.
    EXPECT_EQ(b.p.screen().text(16, 12, 3), c < 36 ? "***" : "   ");
    EXPECT_EQ(b.p.screen().line(16),
              c < 36 ? "           ***   A RADIOACTIVE PLUME IS RELEASED!!   ***" : "");
  }
  const std::vector<std::pair<int, std::string>> explanation = {
      {17, "As the plume goes downwind, it begins to disperse."},
      {18, "With certain atmospheric conditions the plume may stay elevated."},
      {19, "However, in most cases the plume will be or become ground-level."},
      {20, "It is ground-level plumes that can give both whole body and thyroid doses."},
      {21, "The plume is actually invisible, but can be detected with special meters."},
      {22, "Some ground contamination may occur from radioactive particulate deposition."},
      {23, "Local Officials will issue instructions for the general public over the EBS."},
  };
  for (const auto& [row, text] : explanation) {
    EXPECT_EQ(b.p.screen().line(row), " " + text) << row;
  }
  EXPECT_EQ(b.p.screen().line(15), std::string(34, ' ') + "`THE    '");
  // One N46 (880 Hz) note per step.
  ASSERT_EQ(b.p.sounds.size(), 2u * 33);
  EXPECT_EQ(b.p.sounds[0].hz, 880.0);
}

TEST(PlumeTravel, ExplanationLinesComeAtTheirColumnsOnly) {
  const std::vector<std::pair<int, int>> first_column_of_row = {
      {17, 36}, {18, 38}, {19, 41}, {20, 44}, {21, 48}, {22, 53}, {23, 57}, {15, 62}};
  Bench b;
  PlumeTravel plume(b.con);
  for (int c = 33; c <= 65; ++c) {
    plume.step();
    for (const auto& [row, from] : first_column_of_row) {
      EXPECT_EQ(b.p.screen().line(row).empty(), c < from) << "row " << row << " column " << c;
    }
  }
}

TEST(PlumeTravel, TheTimerDrivesThirtyThreeStepsOfTwoSeconds) {
  Bench b;
  PlumeTravel plume(b.con);
  plume.run();
  EXPECT_EQ(plume.column(), 65);
  EXPECT_FALSE(b.p.timerArmed());
  // 33 steps two seconds apart; the last step's note and the idle slice add a little.
  EXPECT_GE(b.p.nowMicros(), 66000000);
  EXPECT_LT(b.p.nowMicros(), 66050000);
}

// The whole show from the menu, with snapshots of the screen at given times.
struct Show {
  Road r;
  std::vector<std::pair<double, Screen>> snapshots;

  Show(std::vector<double> at_seconds, bool colour) {
    r.common.return_program = "TX_METEO";
    r.common.drive_code = "3";
    if (colour) {
      r.common.colour_flag = ColourFlag::Colour;
      r.platform.setColour(6, 1, 2);
    }
    r.platform.bindFunctionKey(
        5, [this] { snapshots.emplace_back(r.platform.nowMicros() / 1e6, r.platform.screen()); });
    r.platform.keys("8");
    double now = 0;
    for (double t : at_seconds) {
      r.platform.wait(t - now).fkey(5);
      now = t;
    }
    r.run("TX_GUIDE");
  }
  const Screen& at(std::size_t i) const { return snapshots.at(i).second; }
};

// The show's length: picture and labels, the routines, the siren and sweeps, the plume.
double showSeconds() {
  static const double seconds = [] {
    Show s({}, false);
    return s.r.platform.nowMicros() / 1e6;
  }();
  return seconds;
}

TEST(AccidentShow, RunsToTheEndInAboutThreeAndAHalfMinutesAndDrawsTheMenuAgain) {
  Show s({}, false);
  ASSERT_FALSE(s.r.ended);  // at the menu's key
  EXPECT_EQ(s.r.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
  const double seconds = s.r.platform.nowMicros() / 1e6;
  EXPECT_GT(seconds, 195);
  EXPECT_LT(seconds, 215);
  // The menu music, before the show and after it.
  const auto& sounds = s.r.platform.sounds;
  ASSERT_GE(sounds.size(), 24u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(sounds[i], sounds[sounds.size() - 12 + i]);
  }
  EXPECT_NEAR(sounds.back().hz, 3951.066, 0.001);
  EXPECT_EQ(s.r.started, (std::vector<std::string>{"TX_GUIDE"}));
}

TEST(AccidentShow, SirenAndReleaseSweepsAreTonesOfATenthOfATick) {
  Show s({}, false);
  std::vector<double> tones;
  for (const auto& n : s.r.platform.sounds) {
    if (std::abs(n.seconds - 0.182 / 18.2) < 1e-12) {
      tones.push_back(n.hz);
    }
  }
  std::vector<double> expected;
  for (int i = 0; i < 4; ++i) {
    for (int hz = 800; hz <= 1500; hz += 20) {
      expected.push_back(hz);
    }
    for (int hz = 1500; hz >= 800; hz -= 20) {
      expected.push_back(hz);
    }
  }
  ASSERT_EQ(expected.size(), 4u * (36 + 36));
  for (int i = 0; i < 5; ++i) {
    for (int hz = 1000; hz <= 2000; hz += 20) {
      expected.push_back(hz);
    }
  }
  EXPECT_EQ(tones, expected);
}

TEST(AccidentShow, NotesAreSixtyFourthsAtTempo200) {
  Show s({}, false);
  int notes = 0;
  int plume_notes = 0;
  for (const auto& n : s.r.platform.sounds) {
    if (std::abs(n.seconds - 0.01875) < 1e-12) {
      ++notes;
      plume_notes += n.hz == 880.0;
    }
  }
  // Seven frames of A twelve times, B three times, C six times, D six, E three, F fourteen.
  const int frames = 12 * 7 + 3 * 7 + 6 * 7 + 6 * 7 + 3 * 5 + 14 * 4;
  EXPECT_EQ(notes, frames + 33);
  EXPECT_EQ(plume_notes, 33);
}

TEST(AccidentShow, PictureThenLabelsThenTheRetitledPicture) {
  Show s({0.2, 0.4, 8.5, 11.0, 21.05}, false);
  ASSERT_EQ(s.snapshots.size(), 5u);
  EXPECT_SCREEN(s.at(0), golden("guide/plant_picture.txt"));
  EXPECT_EQ(s.at(1).text(5, 21, 25), " -------- Hot Water Vapor");
  EXPECT_EQ(s.at(2).text(7, 1, 13), "Cooling Tower");
  EXPECT_EQ(s.at(2).text(6, 20, 31), "┌--- Turbine Generator Building");
  EXPECT_EQ(s.at(3).text(10, 28, 39), "---------- Reactor Containment Building");
  EXPECT_EQ(s.at(3).text(8, 20, 1), "|");
  // The labels are gone and the title names the sequence; the rest is the picture again.
  std::string retitled = fixtureText("guide/plant_picture.txt");
  retitled.replace(retitled.find("A NUCLEAR POWER PLANT"), 21,
                   "A NUCLEAR POWER PLANT ACCIDENT SEQUENCE");
  retitled.replace(retitled.find(std::string(21, '-')), 21, std::string(39, '-'));
  EXPECT_SCREEN(s.at(4), retitled);
}

// The first snapshot that shows `text` at (row, col), or -1.
int firstShowing(const Show& s, int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < s.snapshots.size(); ++i) {
    if (s.at(i).text(row, col, static_cast<int>(text.size())) == text) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<double> everyQuarterSecond() {
  std::vector<double> at;
  for (double t = 0.25; t < 215; t += 0.25) {
    at.push_back(t);
  }
  return at;
}

TEST(AccidentShow, TheStepsComeInOrderAndEachErasesTheOneBefore) {
  Show s(everyQuarterSecond(), false);
  struct Mark {
    int row, col;
    std::string text;
  };
  const std::vector<Mark> marks = {
      {13, 4, " Usually a nuclear power plant operates safely"},
      {17, 5, "1.  The reactor core must have cooling"},
      {20, 5, "2.  A breach of the coolant boundary"},
      {17, 5, "3.  Because the coolant is at high temperatures"},
      {18, 12, "***   THIS IS CALLED A REACTOR ACCIDENT!!   ***"},
      {17, 5, "4.  The radioactive containment atmosphere"},
      {20, 5, "5.  However, noble gases are inert"},
      {16, 12, "***   A RADIOACTIVE PLUME IS RELEASED!!   ***"},
      {17, 2, "As the plume goes downwind, it begins to disperse."},
  };
  int previous = -1;
  for (const auto& m : marks) {
    const int at = firstShowing(s, m.row, m.col, m.text);
    EXPECT_GT(at, previous) << m.text;
    previous = at;
  }
  // Step 3 comes when step 2 has gone; the plume message when steps 4 and 5 have gone.
  const Screen& step3 = s.at(firstShowing(s, 17, 5, marks[3].text));
  EXPECT_EQ(step3.line(20), "");
  EXPECT_EQ(step3.line(21), "");
  const Screen& released = s.at(firstShowing(s, 16, 12, marks[7].text));
  for (int row : {17, 18, 19, 20, 21}) {
    EXPECT_EQ(released.line(row), "") << row;
  }
}

TEST(AccidentShow, TheMarkBlinksThroughTheSirenAndTheAttributeStaysAfterIt) {
  for (bool colour : {false, true}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Show s(everyQuarterSecond(), colour);
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < s.snapshots.size(); ++i) {
      const Cell& mark = s.at(i).cell(10, 27);
      if (mark.ch != 15) {
        continue;
      }
      if (first < 0) {
        first = static_cast<int>(i);
      }
      last = static_cast<int>(i);
      EXPECT_EQ(mark.attr, (Attr{23, 0}));
      EXPECT_EQ(s.at(i).text(18, 12, 47), "***   THIS IS CALLED A REACTOR ACCIDENT!!   ***");
    }
    ASSERT_GE(first, 0);
    // The siren's four rounds and the pause of 25000 counts.
    const double seconds = (last - first + 1) * 0.25;
    EXPECT_GE(seconds, 2.5);
    EXPECT_LE(seconds, 6.0);
    const Screen& after = s.at(last + 1);
    EXPECT_EQ(after.text(10, 25, 5), "     ");
    EXPECT_EQ(after.cell(10, 27).attr, colour ? (Attr{6, 1}) : (Attr{7, 0}));
    const Screen& end = s.r.platform.screen();
    if (colour) {
      EXPECT_EQ(end.attr(), (Attr{6, 1}));
      EXPECT_EQ(end.border(), 2);
    } else {
      EXPECT_EQ(end.attr(), (Attr{7, 0}));  // no base colours in monochrome
    }
  }
}

TEST(AccidentShow, TheEndStandsBetweenTheQuoteMarks) {
  const double end = showSeconds();
  Show s({end - 1.0}, false);
  ASSERT_EQ(s.snapshots.size(), 1u);
  EXPECT_SCREEN(s.at(0), golden("guide/the_end.txt"));
  EXPECT_EQ(s.at(0).text(15, 35, 9), "`THE END'");
}

TEST(AccidentShow, KeysTypedDuringTheShowAreThrownAwayAtItsEnd) {
  Road r;
  r.common.return_program = "TX_METEO";
  r.common.drive_code = "3";
  r.platform.keys("8").wait(30).keys(" 1").wait(150).keys(" ");
  r.run("TX_GUIDE");
  // The show read none of them, and the menu after it waits for a key of its own.
  ASSERT_FALSE(r.ended);
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_GUIDE"}));
  EXPECT_EQ(r.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
  EXPECT_EQ(r.platform.keysRead(), 4);
}

}  // namespace
}  // namespace tx
