// TX_GUIDE's help menu: its frame and texts, the menu music, the wrong-key cycle, and the
// return to the calling program by the drive-code table.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/runtime.h"
#include "platform/core/headless.h"
#include "programs/guide/guide_program.h"

namespace tx {
namespace {

// A program that help returns to, standing in for the real one: it notes the back-from-help
// flag and the screen it was handed and ends the run.
class StandIn final : public Program {
 public:
  explicit StandIn(std::function<void(Common&)> body) : body_(std::move(body)) {}
  void run(Common& common, Platform&) override { body_(common); }

 private:
  std::function<void(Common&)> body_;
};

const char* const kCallers[] = {"TX_START", "TX_METEO", "TX_PROJ", "TX_OFFAX", "TX_TRACK"};

// TX_GUIDE alone, with stand-ins for every program it can start.
struct GuideRun {
  HeadlessPlatform platform;
  Common common;
  RunResult result;
  std::vector<std::string> started;
  std::optional<BackFromHelp> flag_handed_over;
  Screen handover_screen;
  bool waiting = false;  // the script ran out while TX_GUIDE waited for a key

  GuideRun(const std::string& caller, const std::string& drive_code) {
    common.return_program = caller;
    common.drive_code = drive_code;
  }

  GuideRun& run() {
    ProgramTable table;
    table.add("TX_GUIDE", makeGuideProgram);
    for (const char* name : kCallers) {
      table.add(name, [this] {
        return std::make_unique<StandIn>([this](Common& c) {
          flag_handed_over = c.back_from_help;
          handover_screen = platform.screen();
        });
      });
    }
    try {
      result = runSystem(table, common, platform, "TX_GUIDE",
                         [this](const std::string& n) { started.push_back(n); });
    } catch (ScriptExhausted&) {
      waiting = true;
    }
    return *this;
  }

  std::string text(int row, int col, int n) const { return platform.screen().text(row, col, n); }
};

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += s;
  }
  return out;
}

TEST(HelpMenu, DrawsTheMenuInsideTheFrameWithTheNoteOverTheBottomLine) {
  GuideRun g("TX_METEO", "3");
  g.run();
  ASSERT_TRUE(g.waiting);
  const Screen& s = g.platform.screen();
  EXPECT_EQ(g.text(1, 1, 78), " ╔" + repeated("═", 74) + "╗ ");
  for (int row = 2; row <= 22; ++row) {
    EXPECT_EQ(g.text(row, 2, 1), "║") << row;
    EXPECT_EQ(g.text(row, 77, 1), "║") << row;
  }
  EXPECT_EQ(g.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
  EXPECT_EQ(g.text(4, 14, 54), " " + std::string(52, '-') + " ");
  EXPECT_EQ(g.text(20, 14, 54), " " + std::string(52, '-') + " ");
  const std::vector<std::pair<int, std::string>> items = {
      {5, "1.  When Can A Nuclear Plant Accident Occur?"},
      {7, "2.  Types Of Nuclear Reactors?"},
      {9, "3.  Understanding Meteorology?"},
      {11, "4.  What Is A Release Source Term?"},
      {13, "5.  How Does Plume Dispersion Occur?"},
      {15, "6.  Why Is Whole Body Or Thyroid Exposure Important?"},
      {17, "7.  Is Plume Location Or Off-centerline Data Useful?"},
      {19, "8.  Would You Like To View An Accident Sequence?"},
      {21, "      Selection (1, 2, 3, 4, 5, 6, 7, or 8) ?"},
  };
  for (const auto& [row, text] : items) {
    EXPECT_EQ(g.text(row, 15, static_cast<int>(text.size())), text) << row;
  }
  // The note is written over the bottom line, which keeps its ends.
  const std::string note = "(NOTE:  Press the `Space Bar' to return to the main program.)";
  EXPECT_EQ(g.text(23, 11, static_cast<int>(note.size())), note);
  EXPECT_EQ(g.text(23, 2, 9), "╚" + repeated("═", 8));
  EXPECT_EQ(g.text(23, 72, 6), repeated("═", 5) + "╝");
  EXPECT_EQ(s.cell(25, 1).ch, ' ');  // no soft keys of its own
}

TEST(HelpMenu, PlaysTheRisingScaleInTheBackgroundEachTimeItIsDrawn) {
  GuideRun g("TX_METEO", "3");
  g.platform.keys("3").keys("xx");  // topic 3 through to the menu again
  g.run();
  ASSERT_EQ(g.platform.sounds.size(), 24u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(g.platform.sounds[i].hz, 2093.005 * std::pow(2.0, i / 12.0), 0.001);
    EXPECT_NEAR(g.platform.sounds[i].seconds, 240.0 / (255 * 64), 1e-12);
    EXPECT_EQ(g.platform.sounds[i + 12], g.platform.sounds[i]);
  }
  // The menu texts do not wait for the scale.
  EXPECT_EQ(g.platform.nowMicros(), 0);
  EXPECT_EQ(g.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
}

TEST(HelpMenu, WrongKeysGiveTheMessageAndTheMenuStays) {
  for (const char* wrong : {"9", "0", "a", "y", "\r", "!"}) {
    GuideRun g("TX_METEO", "3");
    std::string during;
    // The message stands during its pause of 15234 counts.
    g.platform.armTimer(2.0, [&] {
      if (during.empty()) {
        during = g.text(22, 24, 28);
      }
    });
    g.platform.wait(1).keys(wrong);  // after the scale has sounded
    g.run();
    ASSERT_TRUE(g.waiting) << wrong;
    EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN  ") << wrong;
    EXPECT_EQ(g.text(22, 24, 28), std::string(28, ' ')) << wrong;
    EXPECT_EQ(g.platform.beeps(), 1) << wrong;
    EXPECT_EQ(g.platform.nowMicros(), 1000000 + 250000 + 1523400) << wrong;
    EXPECT_EQ(g.text(21, 15, 45), "      Selection (1, 2, 3, 4, 5, 6, 7, or 8) ?") << wrong;
    EXPECT_EQ(g.text(5, 15, 20), "1.  When Can A Nucle") << wrong;
    EXPECT_EQ(g.started, (std::vector<std::string>{"TX_GUIDE"})) << wrong;
  }
}

TEST(HelpMenu, SpaceBarReturnsByTheDriveCodeTable) {
  struct Case {
    const char* caller;
    const char* code;
    const char* started;
    bool disk_prompt;
  };
  const std::vector<Case> cases = {
      {"TX_START", "1", "TX_START", false},   {"TX_METEO", "1", "TX_METEO", false},
      {"TX_PROJ", "1", "TX_PROJ", true},      {"TX_OFFAX", "1", "TX_OFFAX", true},
      {"TX_TRACK", "1", "TX_TRACK", true},    {"TX_START", "2", "TX_START", false},
      {"TX_METEO", "2", "TX_METEO", false},   {"TX_PROJ", "2", "B:TX_PROJ", false},
      {"TX_OFFAX", "2", "B:TX_OFFAX", false}, {"TX_TRACK", "2", "B:TX_TRACK", false},
      {"TX_START", "3", "TX_START", false},   {"TX_METEO", "3", "TX_METEO", false},
      {"TX_PROJ", "3", "TX_PROJ", false},     {"TX_OFFAX", "3", "TX_OFFAX", false},
      {"TX_TRACK", "3", "TX_TRACK", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caller) + " code " + c.code);
    GuideRun g(c.caller, c.code);
    g.platform.drive_b.insert(c.caller);
    g.platform.keys(" ");
    // The disk-change wait takes only the space bar; other keys just beep.
    if (c.disk_prompt) {
      g.platform.keys("xY ");
    }
    g.run();
    ASSERT_FALSE(g.waiting);
    EXPECT_EQ(g.started, (std::vector<std::string>{"TX_GUIDE", c.started}));
    EXPECT_EQ(g.flag_handed_over, BackFromHelp::FromHelp);
    const Screen& s = g.handover_screen;
    if (c.disk_prompt) {
      EXPECT_EQ(s.text(6, 20, 32), "Remove Disk 1 and insert Disk 2.");
      EXPECT_EQ(s.text(8, 20, 47), "Press the Space Bar when you're ready to go on.");
      EXPECT_EQ(s.line(3), "");  // the screen was cleared for it
      EXPECT_EQ(g.platform.beeps(), 2);
    } else {
      EXPECT_EQ(s.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
      EXPECT_EQ(g.platform.beeps(), 0);
    }
  }
}

TEST(HelpMenu, UnknownCallerOrDriveCodeWaitsForTheSpaceBarAndEnds) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"TX_BASIS", "3"}, {"", "3"}, {"tx_meteo", "1"}, {"TX_PROJ", "7"}, {"TX_METEO", ""}};
  for (const auto& [caller, code] : cases) {
    SCOPED_TRACE(std::string(caller) + " code " + code);
    GuideRun g(caller, code);
    g.platform.keys(" ");
    g.run();
    ASSERT_TRUE(g.waiting);  // at the space-bar wait, without a prompt line
    EXPECT_EQ(g.platform.screen().line(6), "");
    EXPECT_EQ(g.text(8, 20, 47), "Press the Space Bar when you're ready to go on.");
    GuideRun h(caller, code);
    h.platform.keys("  ");
    h.run();
    ASSERT_FALSE(h.waiting);
    EXPECT_EQ(h.started, (std::vector<std::string>{"TX_GUIDE"}));
    EXPECT_EQ(h.result.status, 0);
  }
}

TEST(HelpMenu, MissingProgramFileShowsTheDiskMessageOverTheMenuAndRetries) {
  GuideRun g("TX_TRACK", "2");  // B:TX_TRACK is not on drive B: yet
  Screen at_message;
  g.platform.bindFunctionKey(5, [&] {
    at_message = g.platform.screen();
    g.platform.drive_b.insert("TX_TRACK");  // the operator puts the disk in
  });
  g.platform.keys(" ").wait(1).fkey(5).keys("x");
  g.run();
  ASSERT_FALSE(g.waiting);
  EXPECT_EQ(at_message.text(16, 23, 27), "F I L E   N O T   F O U N D");
  EXPECT_EQ(at_message.text(18, 24, 19), "C H E C K   D I S K");
  // The handler writes over the menu without clearing it.
  EXPECT_EQ(at_message.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
  EXPECT_EQ(g.started, (std::vector<std::string>{"TX_GUIDE", "B:TX_TRACK"}));
  EXPECT_EQ(g.flag_handed_over, BackFromHelp::FromHelp);
}

}  // namespace
}  // namespace tx
