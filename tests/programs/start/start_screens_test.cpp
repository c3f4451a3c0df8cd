// TX_START's questions and screens step by step: monitor type, printer, closing box and the
// title screen in colour and monochrome.
#include <gtest/gtest.h>

#include <map>

#include "common/console.h"
#include "platform/core/headless.h"
#include "programs/start/setup_dialogue.h"
#include "programs/start/title_screen.h"

namespace tx {
namespace {

// The closing box's pause: 3 x 3,382 counts.
constexpr std::int64_t kClosingBoxMicros = 3 * 3382 * kMicrosPerPauseCount;

struct Bench {
  HeadlessPlatform p;
  Common c;
  Console con{c, p, HandlerKind::Start};

  // Runs `step` until it returns or the script has no key left for it.
  bool run(void (*step)(Console&)) {
    try {
      step(con);
      return true;
    } catch (ScriptExhausted&) {
      return false;
    }
  }
  std::string text(int row, int col, int n) const { return p.screen().text(row, col, n); }
  std::string line(int row) const { return p.screen().line(row); }
  int fg(int row, int col) const { return p.screen().cell(row, col).attr.fg; }
};

TEST(StartMonitor, AnswerSetsTheColourFlag) {
  struct Case {
    const char* keys;
    ColourFlag before;
    ColourFlag flag;
    int beeps;
  } cases[] = {
      {"1", ColourFlag::Colour, ColourFlag::Unset, 0},
      {"2", ColourFlag::Unset, ColourFlag::Colour, 0},
      {"3x2", ColourFlag::Unset, ColourFlag::Colour, 2},
      {"M1", ColourFlag::Colour, ColourFlag::Unset, 1},
  };
  for (const auto& c : cases) {
    Bench b;
    b.c.colour_flag = c.before;
    b.p.keys(c.keys);
    EXPECT_TRUE(b.run(askMonitorType)) << c.keys;
    EXPECT_EQ(b.c.colour_flag, c.flag) << c.keys;
    EXPECT_EQ(b.p.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(b.p.nowMicros(), c.beeps * (250000 + 1134200)) << c.keys;
    EXPECT_EQ(b.text(20, 45, 27), std::string(27, ' ')) << c.keys;
  }
}

TEST(StartPrinter, WrongKeyAsksForCapsLockAndLeavesTheFlag) {
  for (NoPrinterFlag before : {NoPrinterFlag::Unset, NoPrinterFlag::NoPrinter}) {
    Bench b;
    b.c.no_printer_flag = before;
    std::string during;
    b.p.armTimer(0.5, [&] { during = b.text(20, 45, 26); });
    b.p.keys("y");
    EXPECT_FALSE(b.run(askPrinter));
    EXPECT_EQ(b.c.no_printer_flag, before);
    EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN");
    EXPECT_EQ(b.p.beeps(), 1);
    EXPECT_EQ(b.p.nowMicros(), 250000 + 604300);
    // The first line is erased, the second stays; the question is written again.
    EXPECT_EQ(b.text(20, 45, 27), std::string(27, ' '));
    EXPECT_EQ(b.line(21), std::string(44, ' ') + "MAKE SURE CAPS LOCK IS ON");
    EXPECT_EQ(b.line(20), "            CHOICE (Y/N) ?");
    EXPECT_EQ(b.line(17), "   - - - - - - - - - - - - - - - - -");
    EXPECT_EQ(b.line(18), "      Is there a printer connected?");
  }
}

TEST(StartPrinter, AnswerNoSetsTheFlagAndDrawsTheClosingBox) {
  Bench b;
  b.p.keys("x").keys("N");
  EXPECT_TRUE(b.run(askPrinter));
  EXPECT_EQ(b.c.no_printer_flag, NoPrinterFlag::NoPrinter);
  // Row 21 keeps the caps-lock line under the closing box's row; rows 21 and 22 are only
  // passed over.
  EXPECT_EQ(b.text(21, 1, 40), std::string(40, ' '));
  EXPECT_EQ(b.line(22), std::string(40, ' ') + "│   HOW TO BEST PROTECT THE PUBLIC.  │");
  EXPECT_EQ(b.text(23, 1, 40), " └───────────────────────────────────┘  ");
  EXPECT_EQ(b.text(18, 70, 1), "*");
  EXPECT_EQ(b.p.nowMicros(), 250000 + 604300 + kClosingBoxMicros);  // the refusal and the box
}

TEST(StartPrinter, AnswerYesClearsTheFlagAndTheScreenAfterTheBox) {
  Bench b;
  b.c.no_printer_flag = NoPrinterFlag::NoPrinter;
  std::map<std::int64_t, std::vector<std::string>> seen;  // ms -> rows 22, 23
  b.p.armTimer(0.05, [&] { seen[b.p.nowMicros() / 1000] = {b.line(22), b.line(23)}; });
  b.p.keys("Y");
  EXPECT_TRUE(b.run(askPrinter));
  EXPECT_EQ(b.c.no_printer_flag, NoPrinterFlag::Unset);
  EXPECT_EQ(b.p.nowMicros(), 2 * 100000 + kClosingBoxMicros);
  // Before the box: the reminder; after it, during the second pause, the box's last rows.
  EXPECT_EQ(seen[50], (std::vector<std::string>{"      Make sure the printer is on!",
                                                " |___________________________________|"}));
  EXPECT_EQ(seen[150],
            (std::vector<std::string>{
                "      Make sure the printer is on!      │   HOW TO BEST PROTECT THE PUBLIC.  │",
                " |___________________________________|  └────────────────────────────────────┘"}));
  EXPECT_EQ(seen[1150], seen[150]);  // the box stood, then the second pause
  EXPECT_EQ(b.p.screen().dump(), std::string(kRows - 1, '\n'));  // cleared at the end
}

// The box stands for a pause of 3 x 3,382 counts while the spinner at row 18, column 70
// turns through "-", "+", "*" ten times, ending on "*"; F1 is served as in any pause.
TEST(StartClosingBox, BoxStandsWhileTheSpinnerTurnsAtRow18Column70) {
  Bench b;
  b.p.takeScreenWriteCount();
  std::string marks;  // the spinner every 10 ms
  bool box_stood = true;
  b.p.armTimer(0.01, [&] {
    marks += b.text(18, 70, 1);
    box_stood = box_stood && b.text(15, 41, 1) == "┌" && b.text(23, 78, 1) == "┘";
  });
  EXPECT_TRUE(b.run(closingBox));
  // Nine lines of 38 cells, then ten turns of "-", "+", "*", one cell each.
  EXPECT_EQ(b.p.takeScreenWriteCount(), 9 * 38 + 30);
  EXPECT_EQ(b.p.nowMicros(), kClosingBoxMicros);
  EXPECT_EQ(marks.size(), 101u);
  EXPECT_TRUE(box_stood);
  // Each mark stands for about 34 ms, then the next.
  std::string turns;
  for (char m : marks) {
    if (turns.empty() || turns.back() != m) {
      turns += m;
    }
  }
  EXPECT_EQ(turns, "-+*-+*-+*-+*-+*-+*-+*-+*-+*-+*");
  const char* rows[] = {
      "┌────────────────────────────────────┐", "│                                    │",
      "│    MAKE ALL INPUTS AS DIRECTED     │", "│          BY THE COMPUTER.  *       │",
      "│  - - - - - - - - - - - - - - - - - │", "│    RESULTS ARE TO BE USED BY THE   │",
      "│  `EMERGENCY DIRECTOR' IN DECIDING  │", "│   HOW TO BEST PROTECT THE PUBLIC.  │",
      "└────────────────────────────────────┘"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(b.text(15 + i, 41, 38), rows[i]) << 15 + i;
  }
}

// In the replay of a key log of the runs before the box stood, it takes no time.
TEST(StartClosingBox, WithoutItsPauseForTheOlderKeyLogs) {
  Bench b;
  b.c.closing_box_pause = false;
  EXPECT_TRUE(b.run(closingBox));
  EXPECT_EQ(b.text(18, 70, 1), "*");
  EXPECT_EQ(b.p.nowMicros(), 0);
}

TEST(StartTitle, MonochromeSetsNoColour) {
  Bench b;
  EXPECT_FALSE(b.run(showTitleScreen));
  const Screen& s = b.p.screen();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      ASSERT_EQ(s.cell(row, col).attr, Attr{}) << row << "," << col;
    }
  }
  EXPECT_EQ(s.attr(), Attr{});
  EXPECT_EQ(s.border(), -1);
  EXPECT_EQ(s.text(5, 24, 40), "║          ` Personal TORVEX '         ║");
}

TEST(StartTitle, ColourVersion) {
  Bench b;
  b.c.colour_flag = ColourFlag::Colour;
  EXPECT_FALSE(b.run(showTitleScreen));
  const Screen& s = b.p.screen();
  // Brown on blue with a green border, the base colours every later screen keeps.
  EXPECT_EQ(s.attr(), (Attr{6, 1}));
  EXPECT_EQ(s.border(), 2);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      ASSERT_EQ(s.cell(row, col).attr.bg, 1) << row << "," << col;
    }
  }
  // The name box in red, the name itself in white at column 34.
  for (int col = 24; col <= 63; ++col) {
    EXPECT_EQ(b.fg(3, col), 4) << col;
    EXPECT_EQ(b.fg(7, col), 4) << col;
    EXPECT_EQ(b.fg(12, col), 4) << col;
  }
  EXPECT_EQ(s.text(5, 24, 40), "║         ` Personal TORVEX '          ║");
  EXPECT_EQ(b.fg(5, 24), 4);
  EXPECT_EQ(b.fg(5, 63), 4);
  for (int col = 34; col <= 52; ++col) {
    EXPECT_EQ(b.fg(5, col), 7) << col;
  }
  // The frame and version box in the base colour; the credits in white, cyan and black.
  EXPECT_EQ(b.fg(1, 3), 6);
  EXPECT_EQ(b.fg(20, 79), 6);
  EXPECT_EQ(b.fg(15, 10), 6);
  EXPECT_EQ(s.text(14, 25, 12), "Prepared by:");
  EXPECT_EQ(b.fg(14, 25), 7);
  EXPECT_EQ(b.fg(16, 29), 3);
  EXPECT_EQ(b.fg(19, 29), 0);
  // The prompt in white.
  EXPECT_EQ(s.text(23, 32, 26), "Press any key to continue.");
  EXPECT_EQ(b.fg(23, 32), 7);
}

// Written, pause 1,850, erased, pause 1,850, three times; then written once more.
TEST(StartTitle, PromptBlinksThreeTimes) {
  for (ColourFlag flag : {ColourFlag::Unset, ColourFlag::Colour}) {
    Bench b;
    b.c.colour_flag = flag;
    std::string shown;
    b.p.armTimer(0.1, [&] { shown += b.text(23, 32, 5) == "Press" ? '+' : '-'; });
    EXPECT_FALSE(b.run(showTitleScreen));
    EXPECT_EQ(shown, "+--++--++--") << flag;
    EXPECT_EQ(b.p.nowMicros(), 6 * 185000) << flag;
    EXPECT_EQ(b.text(23, 3, 55), "                             Press any key to continue.");
  }
}

}  // namespace
}  // namespace tx
