// TX_METEO's readings: the wind screens and the stability class screens, with their ranges,
// refusal pauses, erase places and what each stores in the common block.
#include <gtest/gtest.h>

#include <functional>

#include "common/basic_number.h"
#include "common/console.h"
#include "tests/meteo_road.h"

namespace tx::test {
namespace {

// The way to one entry screen on a first pass: lines typed before it, the method key and
// the method's lines typed before it.
struct Way {
  // Used only to name the case in a failure trace.
  const char* name;
  std::vector<const char*> wind;
  // Stays empty for the four wind screens, because they come before the method menu.
  const char* method = "";
  std::vector<const char*> method_lines = {};
};

// Each wind way types the answers of the screens before it, so its own screen is the first one
// left open. "90" and "270" answer the two directions, "10" and "5" the two speeds. The key "2" or
// "3" then picks the method, and "-2.9" or "20" answers its 100 m screen to reach the lower level.
const Way kDirection100{"direction 100 m", {}};
const Way kDirection10{"direction 10 m", {"90"}};
const Way kSpeed100{"speed 100 m", {"90", "270"}};
const Way kSpeed10{"speed 10 m", {"90", "270", "10"}};
const Way kDeltaT100{"delta T 100 m", {"90", "270", "10", "5"}, "2"};
const Way kDeltaT50{"delta T 50 m", {"90", "270", "10", "5"}, "2", {"-2.9"}};
const Way kSigma100{"sigma 100 m", {"90", "270", "10", "5"}, "3"};
const Way kSigma10{"sigma 10 m", {"90", "270", "10", "5"}, "3", {"20"}};

// Nothing runs yet: the input is only lined up, in the order in which the screens will ask for it.
// A test adds its own lines after this call and then starts runMeteo, which comes back when the
// input is used up and leaves the last screen to be read.
void goTo(Road& r, const Way& w) {
  firstPass(r);
  for (const char* l : w.wind) {
    r.platform.line(l);
  }
  r.platform.keys(w.method);
  for (const char* l : w.method_lines) {
    r.platform.line(l);
  }
}

TEST(MeteoEntry, RangeBoundsOfEveryEntry) {
  // Each entry has two rows, so that both ends of its range are accepted once: 0 to 360 for
  // directions, 0 to 100 for speeds, -6 to 10 and -4 to 5 for the temperature differences, 0 to 32
  // for the deviations. The refused values lie just outside.
  struct Case {
    const Way& way;
    std::vector<const char*> typed;  // all refused but the last
    // Picks the one field of the common block that this screen must fill.
    std::function<float(const Common&)> stored;
  } cases[] = {
      {kDirection100, {"-1", "361", "360"}, [](const Common& c) { return c.wind_from_100m_deg; }},
      {kDirection100, {"0"}, [](const Common& c) { return c.wind_from_100m_deg; }},
      {kDirection10, {"-1", "361", "0"}, [](const Common& c) { return c.wind_from_10m_deg; }},
      {kDirection10, {"360"}, [](const Common& c) { return c.wind_from_10m_deg; }},
      {kSpeed100, {"100.5", "-1", "100"}, [](const Common& c) { return c.wind_speed_100m_mph; }},
      {kSpeed100, {"0"}, [](const Common& c) { return c.wind_speed_100m_mph; }},
      {kSpeed10, {"100.5", "-0.5", "0"}, [](const Common& c) { return c.wind_speed_10m_mph; }},
      {kSpeed10, {"100"}, [](const Common& c) { return c.wind_speed_10m_mph; }},
      {kDeltaT100, {"10.1", "-6.1", "-6"}, [](const Common& c) { return c.delta_t_100m; }},
      {kDeltaT100, {"10"}, [](const Common& c) { return c.delta_t_100m; }},
      {kDeltaT50, {"5.1", "-4.1", "-4"}, [](const Common& c) { return c.delta_t_50m; }},
      {kDeltaT50, {"5"}, [](const Common& c) { return c.delta_t_50m; }},
      {kSigma100, {"32.5", "-1", "32"}, [](const Common& c) { return c.sigma_100m_deg; }},
      {kSigma100, {"0"}, [](const Common& c) { return c.sigma_100m_deg; }},
      {kSigma10, {"32.5", "-0.1", "0"}, [](const Common& c) { return c.sigma_10m_deg; }},
      {kSigma10, {"32"}, [](const Common& c) { return c.sigma_10m_deg; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.way.name) + " " + c.typed.back());
    Road r;
    goTo(r, c.way);
    for (const char* t : c.typed) {
      r.platform.line(t);
    }
    // The watch has to exist before the run, because the message is gone from the screen by the
    // time runMeteo returns.
    Watch message(r, 17, 24, 36);
    runMeteo(r);
    // One beep for each refused value: three typed values of which the last is taken give 2.
    EXPECT_EQ(r.platform.beeps(), static_cast<int>(c.typed.size()) - 1);
    EXPECT_EQ(c.stored(r.common), parseTypedNumber(c.typed.back()).value());
    // The watch counts different texts, not appearances, so two refusals with the same message
    // still give 1. A case with a single, accepted value gives 0.
    EXPECT_EQ(message.seen.size(), c.typed.size() > 1 ? 1u : 0u);
  }
}

// One value refused at each screen: the message, the pause, and the typed "99999" erased
// whole before the entry is asked again at its place.
TEST(MeteoEntry, RefusalMessagePauseAndErasePlace) {
  const std::string message = kExceedsRange;
  // The pause, the message text and the prompt's place differ from screen to screen, so each case
  // carries its own. The 100 m temperature screen, for one, sets its message one column further
  // right.
  struct Case {
    const Way& way;
    std::int64_t pause;
    std::string text;  // the range message
    int row_col;       // where the prompt starts on row 13
    const char* prompt;
  } cases[] = {
      {kDirection100, 9343, message, 31, "   WIND DIRECTION "},
      {kDirection10, 9343, message, 31, "   WIND DIRECTION "},
      {kSpeed100, 9434, message, 20, "          MPH AT 100 Meters "},
      {kSpeed10, 9343, message, 20, "          MPH AT 10 Meters "},
      {kDeltaT100, 9442, " " + message, 26, "          DELTA T "},
      {kDeltaT50, 9442, message, 26, "         DELTA T "},
      {kSigma100, 9442, message, 24, "     STANDARD DEVIATION "},
      {kSigma10, 9442, message, 24, "      STANDARD DEVIATION "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way.name);
    // This run has the same input except for the refused line, so its clock serves as the baseline
    // for the cost of one refusal.
    Road quiet;
    goTo(quiet, c.way);
    runMeteo(quiet);

    Road r;
    goTo(r, c.way);
    // The value lies above every upper limit, so the same line is refused on all eight screens.
    // Its five digits also show whether the entry is erased over its full length.
    r.platform.line("99999");
    Watch seen(r, 17, 24, 36);
    runMeteo(r);
    ASSERT_EQ(seen.seen.size(), 1u);
    // The added blanks and the cut bring the expectation to the 36 watched columns, whether or not
    // the message starts with a blank.
    EXPECT_EQ(seen.seen[0].text, (c.text + "    ").substr(0, 36));
    // A refusal costs a fixed 250000 microseconds plus 100 for each unit of the pause. With 9343
    // that makes 250000 + 934300 = 1184300.
    EXPECT_EQ(r.platform.nowMicros() - quiet.platform.nowMicros(), 250000 + c.pause * 100);
    const int prompt_width = static_cast<int>(std::string(c.prompt).size());
    // Six columns after the prompt must be blank: the five that held "99999" and one more.
    EXPECT_EQ(r.text(13, c.row_col, prompt_width + 6), c.prompt + std::string(6, ' '));
    EXPECT_EQ(r.text(17, 24, 36), std::string(36, ' '));
  }
}

// "-4.5" refused and "1" typed then shows the 1 alone, as it will be taken.
TEST(MeteoEntry, NextValueStandsAloneAfterARefusal) {
  Road r;
  goTo(r, kDeltaT50);
  r.platform.line("-4.5").keys("1");  // the 1 typed, Enter not yet pressed
  runMeteo(r);
  // The prompt takes 17 of the 22 columns, so the last five hold the "1" and four blanks. A
  // character left over from "-4.5" would show up there.
  EXPECT_EQ(r.text(13, 26, 22), "         DELTA T 1    ");
}

TEST(MeteoEntry, DirectionsStoreFromAndToWithBothSectors) {
  // The 100 m direction decides the elevated sector and the 10 m direction the ground sector. From
  // "191" and "191.5" come 11 and 11.5, which fall on either side of a sector bound and give "N"
  // and "NNE". Swapped levels would fail in the rows with two different sectors.
  struct Case {
    const char* dir100;
    const char* dir10;
    float to100, to10;
    const char* elevated_sector;
    const char* ground_sector;
  } cases[] = {
      {"90", "270", 270, 90, "W", "E"},        {"0", "360", 180, 180, "S", "S"},
      {"180", "169.5", 360, 349.5f, "N", "N"}, {"191", "191.5", 11, 11.5f, "N", "NNE"},
      {"169", "12", 349, 192, "NNW", "SSW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dir100) + " " + c.dir10);
    Road r;
    firstPass(r);
    typeLines(r, {c.dir100, c.dir10});
    runMeteo(r);
    EXPECT_EQ(r.common.wind_from_100m_deg, parseTypedNumber(c.dir100).value());
    EXPECT_EQ(r.common.wind_from_10m_deg, parseTypedNumber(c.dir10).value());
    EXPECT_EQ(r.common.wind_to_100m_deg, c.to100);
    EXPECT_EQ(r.common.wind_to_10m_deg, c.to10);
    EXPECT_EQ(r.common.elevated_sector, c.elevated_sector);
    EXPECT_EQ(r.common.ground_sector, c.ground_sector);
  }
}

TEST(MeteoEntry, SpeedsAreStoredInBothUnitsOnlyOnceAccepted) {
  Road r;
  goTo(r, kSpeed100);
  // These two fields stand for readings already held, so the test can tell a refused entry that
  // leaves them alone from one that clears or overwrites them.
  r.common.wind_speed_10m_mph = 7;  // from an earlier pass
  r.common.ground_wind_m_s = 7 * 0.447f;
  r.platform.line("100");
  r.platform.line("100.5");  // refused at 10 m: the earlier speed stays
  runMeteo(r);
  EXPECT_EQ(r.common.wind_speed_100m_mph, 100.0f);
  // The expected value repeats the single-precision product, which allows an exact comparison. The
  // next line checks how the same value reads as text.
  EXPECT_EQ(r.common.elevated_wind_m_s, 100.0f * 0.447f);
  EXPECT_EQ(plainNumber(r.common.elevated_wind_m_s), " 44.7 ");
  EXPECT_EQ(r.common.wind_speed_10m_mph, 7.0f);
  EXPECT_EQ(r.common.ground_wind_m_s, 7.0f * 0.447f);
  EXPECT_EQ(r.platform.beeps(), 1);
}

TEST(MeteoEntry, WindScreensAsDrawn) {
  struct Case {
    const Way& way;
    std::vector<ScreenLine> lines;
  } cases[] = {
      {kDirection100,
       {{7, 5, "In degrees, what direction is the wind coming from at the 100 M level?"},
        {9, 25, "           (M = Meter)"},
        {11, 25, "  (Enter a number from 0 to 360.)"},
        {13, 31, "   WIND DIRECTION "}}},
      {kDirection10,
       {{7, 6, "In degrees, what direction is the wind coming from at the 10 M level?"},
        {9, 25, "           (M = Meter)"},
        {11, 25, "  (Enter a number from 0 to 360.)"},
        {13, 31, "   WIND DIRECTION "}}},
      {kSpeed100,
       {{10, 16, "What is the wind speed in mph at the 100 M level?"},
        {13, 20, "          MPH AT 100 Meters "}}},
      {kSpeed10,
       {{10, 16, "What is the wind speed in mph at the 10 M level?"},
        {13, 20, "          MPH AT 10 Meters "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way.name);
    Road r;
    goTo(r, c.way);
    // Each way stops short of answering its own screen, so the question is still standing when the
    // run returns.
    runMeteo(r);
    for (const auto& l : c.lines) {
      const std::string text = l.text;
      EXPECT_EQ(r.text(l.row, l.col, static_cast<int>(text.size())), text);
    }
    // The middle of the row is taken from the screen itself, so this line checks only the corners
    // at columns 2 and 78 and that nothing follows them. The next line looks at the rule, by its
    // first character.
    EXPECT_EQ(r.line(2), " ┌" + r.text(2, 3, 75) + "┐");
    EXPECT_EQ(r.text(2, 3, 1), "─");
    EXPECT_EQ(r.text(20, 78, 1), "│");
    EXPECT_EQ(r.platform.screen().overflows(), 0);
  }
}

// The three methods, each bound of their classes on the way through the screens.
TEST(MeteoEntry, MethodsStoreTheirClasses) {
  // The first typed value sets the elevated class and the second the ground class. With method 2
  // the two go through different bounds and labels: "-2.9" and "-0.97" are both class C, yet the
  // ground label has its own spelling. With method 3 both levels share one set of bounds, as "2.1"
  // and "2.09" show with F and G.
  struct Case {
    const char* method;
    std::vector<const char*> typed;
    const char* elevated;
    const char* ground;
  } cases[] = {
      {"2", {"-3.61", "-1.22"}, " A/EXTREMELY UNSTABLE", " A/EXTREMELY UNSTABLE"},
      {"2", {"-3.60", "-1.21"}, "B/MODERATELY UNSTABLE", "B/MODERATELY UNSTABLE"},
      {"2", {"-2.9", "-0.97"}, "  C/SLIGHTLY UNSTABLE", "   C/SLIGHTY UNSTABLE"},
      {"2", {"7.58", "2.55"}, "  F/MODERATELY STABLE", "  F/MODERATELY STABLE"},
      {"2", {"7.59", "2.56"}, "   G/EXTREMELY STABLE", "   G/EXTREMELY STABLE"},
      {"3", {"22.5", "17.5"}, " A/EXTREMELY UNSTABLE", "B/MODERATELY UNSTABLE"},
      {"3", {"2.1", "2.09"}, "  F/MODERATELY STABLE", "   G/EXTREMELY STABLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.typed[0] + " " + c.typed[1]);
    Road r;
    firstPass(r);
    windReadings(r);
    r.platform.keys(c.method);
    for (const char* t : c.typed) {
      r.platform.line(t);
    }
    runMeteo(r);
    EXPECT_EQ(r.common.elevated_class, c.elevated);
    EXPECT_EQ(r.common.ground_class, c.ground);
    EXPECT_EQ(r.text(4, 29, 25), "METEOROLOGICAL INPUT DATA");  // on to the summary
  }
}

TEST(MeteoEntry, MethodMenuRefusesOtherKeys) {
  Road r;
  firstPass(r);
  windReadings(r);
  // Neither key is on the menu, so both are refused and the menu is still waiting at the end. That
  // is why its texts can be read after the run.
  r.platform.keys("b4");
  Watch message(r, 18, 28, 28);
  runMeteo(r);
  EXPECT_EQ(r.text(6, 10, 60), "Enter the number corresponding to the Stability Class method");
  EXPECT_EQ(r.text(11, 21, 26), "     1.  Title Selection  ");
  EXPECT_EQ(r.text(13, 21, 35), "     2.  Differential Temperature  ");
  EXPECT_EQ(r.text(15, 21, 27), "     3.  Standard Deviation");
  EXPECT_EQ(r.text(17, 21, 21), "             METHOD ?");
  EXPECT_TRUE(message.saw("INCORRECT INPUT, TRY AGAIN  "));
  // The message must be wiped again after the pause, although the watch has seen it.
  EXPECT_EQ(r.text(18, 28, 28), std::string(28, ' '));
  EXPECT_EQ(r.platform.beeps(), 2);
}

TEST(MeteoEntry, TitleSelectionScreenAndAnswers) {
  // The keys answer in turn the method menu, the elevated title, the question whether the ground
  // is the same and, after "N", the ground title. In "1bBy?NaC" the keys b, y, ? and a are
  // refused, which makes 4 beeps: only capital letters are taken. "Y" copies the elevated class
  // and skips the last question.
  struct Case {
    const char* keys;
    const char* elevated;
    const char* ground;
    int beeps;
  } cases[] = {
      {"1DY", "            D/NEUTRAL", "            D/NEUTRAL", 0},
      {"1bBy?NaC", "B/MODERATELY UNSTABLE", "  C/SLIGHTLY UNSTABLE", 4},
      {"1ANG", " A/EXTREMELY UNSTABLE", "   G/EXTREMELY STABLE", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Road r;
    firstPass(r);
    windReadings(r);
    r.platform.keys(c.keys);
    runMeteo(r);
    EXPECT_EQ(r.common.elevated_class, c.elevated);
    EXPECT_EQ(r.common.ground_class, c.ground);
    EXPECT_EQ(r.platform.beeps(), c.beeps);
    EXPECT_EQ(r.text(4, 29, 25), "METEOROLOGICAL INPUT DATA");
  }
}

// The line character takes several bytes in UTF-8, so the string constructor that repeats a single
// char cannot build the rule.
std::string dashes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "─";
  }
  return s;
}

// The title selection screen as the operator sees it before answering for the ground: the
// dividers at column 30, the rules at columns 3, 32 and 40, the texts of both questions.
TEST(MeteoEntry, TitleSelectionScreenAsDrawn) {
  Road r;
  firstPass(r);
  windReadings(r);
  // "N" opens the ground question and no title follows, so both halves of the screen stand
  // complete.
  r.platform.keys("1EN");
  runMeteo(r);
  const std::string side = " │";
  const std::string empty_right = std::string(47, ' ') + "│";
  // Every framed row adds up to the same width: 27 columns on the left, the divider, 47 on the
  // right and the border at column 78. A changed text must keep its half at that length.
  const std::string expected[] = {
      "",
      " ┌" + dashes(75) + "┐",
      side + std::string(27, ' ') + "│" + empty_right,
      side + " Select the title for the  │" + empty_right,
      side + " ELEVATED Stability Class. │" + empty_right,
      side + dashes(27) + "┤         Is the GROUND LEVEL Stability         │",
      side + "  A - Extremely Unstable   │        Class the same as the ELEVATED?        │",
      side + "  B - Moderately Unstable  │" + std::string(9, ' ') + dashes(29) +
          std::string(9, ' ') + "│",
      side + "  C - Slightly Unstable    │" + std::string(14, ' ') + "Y (yes) or N (no)" +
          std::string(16, ' ') + "│",
      side + "  D - Neutral              │ " + dashes(45) + " │",
      side + "  E - Slightly Stable      │" + empty_right,
      side + "  F - Moderately Stable    │" + empty_right,
      side + "  G - Extremely Stable     │         What is the title of the GROUND       │",
      side + dashes(27) + "┤             LEVEL Stability Class?            │",
      side + std::string(27, ' ') + "│" + std::string(9, ' ') + dashes(29) + std::string(9, ' ') +
          "│",
      side + " Select A,B,C,D,E,F or G.  │            Select A,B,C,D,E,F or G.           │",
      side + dashes(27) + "┴" + dashes(47) + "│",
      side + std::string(75, ' ') + "│",
      side + std::string(75, ' ') + "│",
      side + std::string(75, ' ') + "│",
      " └" + dashes(75) + "┘",
  };
  // Screen rows count from 1 and the array from 0, hence the shift by one. The blank row above the
  // frame is expected as an empty string.
  for (int row = 1; row <= 21; ++row) {
    EXPECT_EQ(r.line(row), expected[row - 1]) << "row " << row;
  }
}

}  // namespace
}  // namespace tx::test
