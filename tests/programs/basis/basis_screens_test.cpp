// TX_BASIS screens: the plant-type screen, both menus and the nine accident screens against
// their golden copies, and the wrong-key cycles.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// Screens of a fixture file: each after a line "=== <name>", 25 lines.
std::map<std::string, std::string> goldenScreens(const std::string& file) {
  std::ifstream in(std::string(TX_FIXTURES) + "/basis/" + file);
  // A file that cannot be opened fails here but does not stop the run: the loop reads nothing and
  // an empty map comes back. The callers' ASSERT_EQ on the map's size then ends the test before
  // any lookup.
  EXPECT_TRUE(in) << file;
  std::map<std::string, std::string> screens;
  std::string line, name, screen;
  int rows = 0;
  while (std::getline(in, line)) {
    // rfind with start position 0 matches a header only at the beginning of the line. Text
    // collected for a screen that has not reached 25 rows is dropped here.
    if (line.rfind("=== ", 0) == 0) {
      name = line.substr(4);
      screen.clear();
      rows = 0;
      continue;
    }
    // The newline goes before each row but the first, so a stored screen holds 25 rows, 24
    // newlines and none at the end.
    screen += (rows ? "\n" : "") + line;
    // Storing at exactly 25 keeps a short screen out of the map, and the callers' size checks then
    // notice the gap.
    if (++rows == 25) {
      screens[name] = screen;
    }
  }
  return screens;
}

// The keys are queued before the run, and the tests then look at the screen as it stood when the
// run returned.
void runBasis(Road& r, const std::string& keys) {
  r.common.drive_code = "3";
  r.platform.keys(keys);
  r.run("TX_BASIS");
}

TEST(BasisScreens, MenusMatchTheirGoldenCopies) {
  const auto golden = goldenScreens("menus.txt");
  ASSERT_EQ(golden.size(), 3u);
  // The list's type is deduced from the first element, so that one has to spell std::pair; the
  // others convert to it.
  for (const auto& [keys, name] : {std::pair{"", "plant type"}, {"B", "B"}, {"P", "P"}}) {
    Road r;
    runBasis(r, keys);
    EXPECT_EQ(r.screen(), golden.at(name)) << name;
  }
}

TEST(BasisScreens, AccidentScreensMatchTheirGoldenCopies) {
  const auto golden = goldenScreens("accident_screens.txt");
  ASSERT_EQ(golden.size(), 9u);
  // The fixture's header names double as the keys to type, so a header such as "B1" must be the
  // exact key sequence that leads to its screen.
  for (const auto& [keys, screen] : golden) {
    Road r;
    runBasis(r, keys);
    EXPECT_EQ(r.screen(), screen) << keys;
  }
}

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
    // One column more than the text is read and must be blank, so a value that runs on past its
    // expected end fails.
    EXPECT_EQ(r.text(c.row, c.col, static_cast<int>(std::string(c.text).size()) + 1),
              std::string(c.text) + " ")
        << c.keys << " row " << c.row;
  }
}

// What the accident screen hands to its listeners is what it wrote: the title on row 3, the
// headings on rows 4 and 7, each nuclide's line where the screen put it.
TEST(BasisScreens, AccidentScreensHandOverTheTextsTheyShow) {
  // The order counts: the index decides where a text is looked for. 0 to 2 are headings, 3 to 10
  // the noble gases, 11 to 15 the iodines.
  const std::vector<std::string> names = {
      "values_heading", "noble_heading", "iodine_heading", "kr85", "kr85m", "kr87", "kr88", "xe133",
      "xe133m",         "xe135",         "xe135m",         "i131", "i132",  "i133", "i134", "i135"};
  const auto golden = goldenScreens("accident_screens.txt");
  ASSERT_EQ(golden.size(), 9u);
  for (const auto& [keys, screen] : golden) {
    Road r;
    struct Handed final : TrailListener {
      // The result arrives by reference, so a copy is kept to be read after the run.
      void values(const ShownResult& v) override { all.push_back(v); }
      std::vector<ShownResult> all;
    } listener;
    // Declared after the listener it points to, so it is destroyed first.
    const Listening listening(r.common.trail, {&listener});
    const std::vector<ShownResult>& handed = listener.all;
    runBasis(r, keys);
    // Exactly one hand-over per accident screen; stopping here also protects handed[0] below.
    ASSERT_EQ(handed.size(), 1u) << keys;
    const ShownResult& v = handed[0];
    EXPECT_EQ(v.kind, ShownKind::DesignBasisValues);
    ASSERT_EQ(v.texts.size(), names.size()) << keys;
    EXPECT_NE(r.line(3).find(v.title), std::string::npos) << keys << ": " << v.title;
    const int first_iodine_row = keys == "B1" || keys == "P1" ? 10 : 9;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& [name, text] = v.texts[i];
      EXPECT_EQ(name, names[i]) << keys;
      const int n = static_cast<int>(text.size());
      if (i < 3) {
        // The first heading is on row 4; the noble gas and iodine headings share row 7.
        EXPECT_NE(r.line(i == 0 ? 4 : 7).find(text), std::string::npos) << keys << " " << name;
      } else if (i < 11) {
        // Index 3 (kr85) falls on row 9 and index 10 (xe135m) on row 16.
        EXPECT_EQ(r.text(9 + static_cast<int>(i) - 3, 6, n), text) << keys << " " << name;
      } else {
        // Index 11 (i131) falls on the first iodine row and index 15 (i135) four rows below: row
        // 13, or row 14 for B1 and P1.
        EXPECT_EQ(r.text(first_iodine_row + static_cast<int>(i) - 11, 47, n), text)
            << keys << " " << name;
      }
    }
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
    // A known value beforehand lets the last check see whether a refused key stored anything.
    r.common.accident_number = "0";
    runBasis(r, c.keys);
    EXPECT_EQ(r.current(), "TX_BASIS") << c.keys;
    EXPECT_EQ(r.platform.beeps(), c.beeps) << c.keys;
    // The clock counts microseconds: 250000 for the beep plus 100 per pause unit. "p" takes 250000
    // + 1124800 = 1374800, and "x1", refused twice, 2749600.
    EXPECT_EQ(r.platform.nowMicros(), c.beeps * (250000 + c.pause * 100)) << c.keys;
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
  // P5's refusal lasts 0.25 s of beep and 0.9434 s of pause, so a timer at 0.5 s reads the screen
  // while the message is up.
  r.platform.armTimer(0.5, [&] { during = r.text(21, 24, 26); });
  runBasis(r, "P5");
  EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN");
}

}  // namespace
}  // namespace tx
