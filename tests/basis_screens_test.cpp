// TX_BASIS screens: the plant-type screen, both menus and the nine accident screens against
// their golden copies, and the wrong-key cycles.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// Screens of a fixture file: each after a line "=== <name>", 25 lines.
std::map<std::string, std::string> goldenScreens(const std::string& file) {
  std::ifstream in(std::string(TX_FIXTURES) + "/basis/" + file);
  // A missing file does not stop the test here: the map comes back empty, and the callers' ASSERT
  // on its size ends the test.
  EXPECT_TRUE(in) << file;
  std::map<std::string, std::string> screens;
  std::string line, name, screen;
  int rows = 0;
  while (std::getline(in, line)) {
    // A match at position 0 marks a header, so a screen row may not begin with "=== ".
    if (line.rfind("=== ", 0) == 0) {
      name = line.substr(4);
      screen.clear();
      rows = 0;
      continue;
    }
    // The line break goes before each row but the first, so the stored screen has none at its end.
    screen += (rows ? "\n" : "") + line;
    // A screen is stored on its 25th row: a shorter block is dropped, and rows after the 25th are
    // ignored.
    if (++rows == 25) {
      screens[name] = screen;
    }
  }
  return screens;
}

// The keys end before the last wait, which leaves the screen to be examined standing.
void runBasis(Road& r, const std::string& keys) {
  r.common.drive_code = "3";
  r.platform.keys(keys);
  r.run("TX_BASIS");
}

TEST(BasisScreens, MenusMatchTheirGoldenCopies) {
  const auto golden = goldenScreens("menus.txt");
  // Must stop the test, since golden.at below would throw for a missing name.
  ASSERT_EQ(golden.size(), 3u);
  // The first element spells out std::pair, which gives the braced ones their type. Empty keys
  // leave the plant-type screen.
  for (const auto& [keys, name] : {std::pair{"", "plant type"}, {"B", "B"}, {"P", "P"}}) {
    Road r;
    runBasis(r, keys);
    EXPECT_EQ(r.screen(), golden.at(name)) << name;
  }
}

TEST(BasisScreens, AccidentScreensMatchTheirGoldenCopies) {
  const auto golden = goldenScreens("accident_screens.txt");
  ASSERT_EQ(golden.size(), 9u);
  // The screen names in this fixture are the keys that lead to them.
  for (const auto& [keys, screen] : golden) {
    Road r;
    runBasis(r, keys);
    EXPECT_EQ(r.screen(), screen) << keys;
  }
}

// The gap before the value differs by accident: two blanks after "I  131" for B1, three for B2,
// and four after "I  135" for B3.
TEST(BasisScreens, NuclideLinesPutTheirValuesAtTheSetOffset) {
  struct Case {
    const char* keys;
    int row, col;
    const char* text;
  } cases[] = {
      {"B1", 9, 6, "Kr 85    5.77E-003 uCi/cc"},
      {"B1", 10, 47, "I  131  6.88E-004 uCi/cc"},  // control rod drop: iodines from row 10
      {"P1", 14, 47, "I  135  1.20E-003 uCi/cc"},
      {"B2", 9, 47, "I  131   5.18E-006 uCi/cc"},
      {"B3", 16, 6, "Xe 135m   1.85E-007 uCi/cc"},
      {"B3", 13, 47, "I  135    4.86E-007 uCi/cc"},
      {"P3", 9, 6, "Kr 85    2.57E-004 uCi/cc"},  // the ground LOCA set
      {"B5", 16, 6, "Xe 135m  6.97E-007 uCi/cc"},
  };
  for (const auto& c : cases) {
    Road r;
    runBasis(r, c.keys);
    // One column more than the text is read, to prove that a blank follows the unit.
    EXPECT_EQ(r.text(c.row, c.col, static_cast<int>(std::string(c.text).size()) + 1),
              std::string(c.text) + " ")
        << c.keys << " row " << c.row;
  }
}

// Each wrong key: beep, the message for the screen's pause, erased, the question again.
TEST(BasisScreens, WrongKeysAreRefusedWithTheScreensPause) {
  struct Case {
    const char* keys;
    int beeps;
    std::int64_t pause;              // of each refusal
    int row, col;                    // the message place, blank again
    int question_row, question_col;  // the line written again
    const char* question;
  } cases[] = {
      {"p", 1, 11248, 17, 28, 13, 14, "    B - Boiling Water Reactor (BWR)"},
      {"b", 1, 11248, 17, 28, 13, 14, "    B - Boiling Water Reactor (BWR)"},
      {"x1", 2, 11248, 17, 28, 13, 14, "    B - Boiling Water Reactor (BWR)"},
      {"B6", 1, 11434, 21, 24, 20, 17, "                   CHOICE ?"},
      {"Ba0", 2, 11434, 21, 24, 20, 17, "                   CHOICE ?"},
      {"P5", 1, 9434, 21, 24, 20, 17, "               CHOICE ?"},
      {"Pb", 1, 9434, 21, 24, 20, 17, "               CHOICE ?"},
  };
  for (const auto& c : cases) {
    Road r;
    r.common.accident_number = "0";
    runBasis(r, c.keys);
    EXPECT_EQ(r.current(), "TX_BASIS") << c.keys;
    EXPECT_EQ(r.platform.beeps(), c.beeps) << c.keys;
    // A pause unit is 100 microseconds and each beep adds 250000. "Ba0" is refused twice: 2 *
    // (250000 + 1143400) = 2786800.
    EXPECT_EQ(r.platform.nowMicros(), c.beeps * (250000 + c.pause * 100)) << c.keys;
    // 27 columns, one more than the message has characters.
    EXPECT_EQ(r.text(c.row, c.col, 27), std::string(27, ' ')) << c.keys;
    EXPECT_EQ(
        r.text(c.question_row, c.question_col, static_cast<int>(std::string(c.question).size())),
        c.question)
        << c.keys;
    EXPECT_EQ(r.common.accident_number, "0") << c.keys;  // nothing stored on a wrong key
  }
}

TEST(BasisScreens, RefusalMessageStandsDuringThePause) {
  Road r;
  std::string during;
  // Armed before the run, because time passes inside it. The refusal of "P5" lasts 0.25 + 0.9434
  // seconds, so 0.5 falls within it; afterwards the place is blank.
  r.platform.armTimer(0.5, [&] { during = r.text(21, 24, 26); });
  runBasis(r, "P5");
  EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN");
}

}  // namespace
}  // namespace tx
