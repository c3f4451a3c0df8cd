// TX_START as a whole: the drive configuration, the common block it hands to TX_METEO, the
// help key, the return from help, the type-ahead flush and the screens against fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "common/runtime.h"
#include "platform/core/headless.h"
#include "programs/start/start_program.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx {
namespace {

using test::golden;

// The keys of the whole start-up: welcome, clock right, notes, monitor, printer, and the
// title's last key, pressed after the prompt has blinked (keys typed ahead are thrown away).
void wholeRoad(HeadlessPlatform& p, const char* monitor = "1", const char* printer = "N") {
  p.keys(" Y ").keys(monitor).keys(printer).wait(3).keys(" ");
}

// A program that TX_START starts, standing in for the real one: it notes what it was
// handed and ends the run.
class StandIn final : public Program {
 public:
  explicit StandIn(std::function<void(Common&)> body) : body_(std::move(body)) {}
  void run(Common& common, Platform&) override { body_(common); }

 private:
  std::function<void(Common&)> body_;
};

// TX_START alone, with stand-ins for TX_METEO and TX_GUIDE.
struct StartRun {
  HeadlessPlatform platform;
  Common common;
  RunResult result;
  std::vector<std::string> started;
  std::optional<Common> handed_over;  // the common block as the last stand-in found it
  Screen handover_screen;
  bool waiting = false;  // the script ran out while a program waited for a key
  // What the TX_GUIDE stand-in does after noting (for example, start TX_START again).
  std::function<void(Common&)> guide;

  StartRun& run() {
    ProgramTable table;
    table.add("TX_START", makeStartProgram);
    for (std::string name : {"TX_METEO", "TX_GUIDE"}) {
      table.add(name, [this, name] {
        return std::make_unique<StandIn>([this, name](Common& c) {
          handed_over = c;
          handover_screen = platform.screen();
          if (name == "TX_GUIDE" && guide) {
            guide(c);
          }
        });
      });
    }
    try {
      result = runSystem(table, common, platform, "TX_START",
                         [this](const std::string& n) { started.push_back(n); });
    } catch (ScriptExhausted&) {
      waiting = true;
    }
    return *this;
  }
  std::string next() const { return started.size() > 1 ? started.back() : ""; }
};

TEST(StartDriveConfig, BadFileStopsTheRunNamingTheFile) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no DRIVE.TXC at all
    const char* message;
  } cases[] = {
      {"missing", std::nullopt, "cannot read the drive configuration file DRIVE.TXC"},
      {"shorter than a record", std::string("TX 3"),
       "cannot read the drive configuration file DRIVE.TXC"},
      {"empty record", std::string(50, ' '),
       "DRIVE.TXC holds drive code ' '; it must be 1, 2 or 3"},
      {"code 7", driveConfigRecord('7'), "DRIVE.TXC holds drive code '7'; it must be 1, 2 or 3"},
      {"code 0", driveConfigRecord('0'), "DRIVE.TXC holds drive code '0'; it must be 1, 2 or 3"},
      {"NUL byte", std::string(50, '\0'),
       "DRIVE.TXC holds drive code byte 0; it must be 1, 2 or 3"},
  };
  for (const auto& c : cases) {
    StartRun r;
    r.platform.files.erase("DRIVE.TXC");
    if (c.file) {
      r.platform.files["DRIVE.TXC"] = *c.file;
    }
    wholeRoad(r.platform);
    r.run();
    EXPECT_FALSE(r.waiting) << c.what;
    EXPECT_NE(r.result.status, 0) << c.what;
    EXPECT_EQ(r.result.message, c.message) << c.what;
    EXPECT_EQ(r.started, std::vector<std::string>{"TX_START"}) << c.what;
    EXPECT_EQ(r.common.drive_code, "") << c.what;
    EXPECT_EQ(r.platform.screen().line(1), "") << c.what;
  }
}

TEST(StartDriveConfig, TheMessageSaysWhereTheFileWasLookedForAndWhy) {
  StartRun r;
  r.platform.files.erase("DRIVE.TXC");
  r.platform.why_not_read = "in /opt/TORVEX: permission denied";
  wholeRoad(r.platform);
  r.run();
  EXPECT_EQ(r.result.message,
            "cannot read the drive configuration file DRIVE.TXC in /opt/TORVEX: permission denied");
}

// The code is copied as it stands; TX_METEO is started by its plain name whatever it is.
TEST(StartDriveConfig, CodeGoesToTheCommonBlockAndMeteoIsStartedByPlainName) {
  for (char code : {'1', '2', '3'}) {
    StartRun r;
    r.platform.files["DRIVE.TXC"] = driveConfigRecord(code);
    r.platform.drive_b = r.platform.drive_a;
    wholeRoad(r.platform);
    r.run();
    ASSERT_TRUE(r.handed_over) << code;
    EXPECT_EQ(r.handed_over->drive_code, std::string(1, code));
    EXPECT_EQ(r.started, (std::vector<std::string>{"TX_START", "TX_METEO"})) << code;
  }
}

TEST(StartRoad, CommonBlockHandedToMeteo) {
  StartRun r;
  // As an earlier pass might have left them: TX_START writes its items afresh.
  r.common.pass_flag = PassFlag::Recalculation;
  r.common.back_from_help = BackFromHelp::FromHelp;
  r.common.colour_flag = ColourFlag::Colour;
  r.common.return_program = "TX_PROJ";
  wholeRoad(r.platform);
  r.run();
  ASSERT_TRUE(r.handed_over);
  const Common& c = *r.handed_over;
  EXPECT_EQ(r.next(), "TX_METEO");
  EXPECT_EQ(c.pass_flag, PassFlag::FirstPass);
  EXPECT_EQ(c.back_from_help, BackFromHelp::Ordinary);
  EXPECT_EQ(c.drive_code, "3");
  EXPECT_EQ(c.colour_flag, ColourFlag::Unset);
  EXPECT_EQ(c.no_printer_flag, NoPrinterFlag::NoPrinter);
  EXPECT_EQ(c.return_program, "TX_PROJ");  // written only by the help key
  EXPECT_EQ(r.platform.beeps(), 0);
  // The screen is handed over as the title left it.
  EXPECT_SCREEN(r.handover_screen, golden("start/title_monochrome.txt"));
}

TEST(StartRoad, PrinterConnectedRoadClearsTheFlag) {
  StartRun r;
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  wholeRoad(r.platform, "2", "Y");
  r.run();
  ASSERT_TRUE(r.handed_over);
  EXPECT_EQ(r.handed_over->no_printer_flag, NoPrinterFlag::Unset);
  EXPECT_EQ(r.handed_over->colour_flag, ColourFlag::Colour);
}

TEST(StartRoad, TheSystemsTableStartsMeteoNext) {
  test::Road r;
  wholeRoad(r.platform);
  r.run();
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[0], "TX_START");
  EXPECT_EQ(r.started[1], "TX_METEO");
  EXPECT_EQ(r.common.drive_code, "3");
}

// F1 leaves for help from every wait once help is offered, with TX_START as the program
// to come back to.
TEST(StartHelp, F1DuringAnyWaitStartsGuide) {
  struct Case {
    const char* where;
    std::function<void(HeadlessPlatform&)> before;  // the keys before F1
    int row, col;                                   // what the screen shows when F1 comes
    const char* shows;
  } cases[] = {
      {"welcome", [](HeadlessPlatform&) {}, 8, 1, " ***  PRESS SPACE BAR TO CONTINUE  ***"},
      {"date confirmation", [](HeadlessPlatform& p) { p.keys(" "); }, 15, 1,
       "      (Y = Yes  N = No)"},
      {"wrong-key pause", [](HeadlessPlatform& p) { p.keys(" x").wait(0.5); }, 20, 45,
       "INCORRECT INPUT, TRY AGAIN"},
      {"date entry", [](HeadlessPlatform& p) { p.keys(" n12/"); }, 12, 1, "     Date:        12/"},
      {"time entry", [](HeadlessPlatform& p) { p.keys(" n").line("12/25/90").keys("9"); }, 17, 1,
       " Time: 9"},
      {"notes", [](HeadlessPlatform& p) { p.keys(" Y"); }, 15, 41,
       " ***  PRESS ANY KEY TO CONTINUE  ***"},
      {"monitor", [](HeadlessPlatform& p) { p.keys(" Y "); }, 16, 5, "          CHOICE ?"},
      {"printer", [](HeadlessPlatform& p) { p.keys(" Y 1"); }, 20, 8, "     CHOICE (Y/N) ?"},
      {"printer reminder", [](HeadlessPlatform& p) { p.keys(" Y 1Y").wait(0.05); }, 22, 1,
       "      Make sure the printer is on!"},
      {"closing box", [](HeadlessPlatform& p) { p.keys(" Y 1N").wait(0.5); }, 17, 46,
       "MAKE ALL INPUTS AS DIRECTED"},
      {"blinking prompt", [](HeadlessPlatform& p) { p.keys(" Y 1N").wait(1.3); }, 14, 25,
       "Prepared by:"},
      {"last key", [](HeadlessPlatform& p) { p.keys(" Y 1N").wait(3); }, 23, 32,
       "Press any key to continue."},
  };
  for (const auto& c : cases) {
    StartRun r;
    c.before(r.platform);
    // A moment later, so that F1 comes while TX_START waits there.
    r.platform.wait(0.01).fkey(1);
    r.run();
    EXPECT_EQ(r.next(), "TX_GUIDE") << c.where;
    ASSERT_TRUE(r.handed_over) << c.where;
    EXPECT_EQ(r.handed_over->return_program, "TX_START") << c.where;
    EXPECT_EQ(r.handover_screen.text(c.row, c.col, static_cast<int>(std::strlen(c.shows))), c.shows)
        << c.where;
    EXPECT_TRUE(r.platform.scriptEmpty()) << c.where;
  }
}

TEST(StartHelp, F1StartsTheSystemsGuide) {
  test::Road r;
  r.platform.keys(" Y ").wait(0.01).fkey(1);
  r.run();
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "TX_GUIDE");
  EXPECT_EQ(r.common.return_program, "TX_START");
}

// After help TX_START starts from the beginning and the new answers rule: monochrome after
// colour, printing after no printer.
TEST(StartHelp, ReturnFromHelpRepeatsTheDialogueWithTheNewAnswers) {
  StartRun r;
  int visits = 0;
  r.guide = [&](Common& c) {
    ++visits;
    c.back_from_help = BackFromHelp::FromHelp;
    throw ChainTo{c.return_program};
  };
  r.platform.keys(" Y 2N").wait(0.3).fkey(1);
  wholeRoad(r.platform, "1", "Y");
  r.run();
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_START", "TX_GUIDE", "TX_START", "TX_METEO"}));
  ASSERT_TRUE(r.handed_over);
  EXPECT_EQ(r.handed_over->colour_flag, ColourFlag::Unset);
  EXPECT_EQ(r.handed_over->no_printer_flag, NoPrinterFlag::Unset);
  EXPECT_EQ(r.handed_over->back_from_help, BackFromHelp::Ordinary);
  EXPECT_EQ(r.handed_over->pass_flag, PassFlag::FirstPass);
  // The title is monochrome again: no cell keeps a colour of the earlier colour title.
  const Screen& s = r.platform.screen();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      ASSERT_EQ(s.cell(row, col).attr, Attr{}) << row << "," << col;
    }
  }
  EXPECT_EQ(s.border(), -1);
}

// Keys typed ahead are thrown away before the last wait: in monochrome before the
// blinking, in colour after it.
TEST(StartTitle, TypeAheadIsDiscarded) {
  struct Case {
    const char* what;
    const char* monitor;
    bool during_blink;  // the key comes while the prompt blinks, not before the title
    bool goes_on;       // the key ends the last wait
  } cases[] = {
      {"monochrome, typed before", "1", false, false},
      {"colour, typed before", "2", false, false},
      {"monochrome, typed while blinking", "1", true, true},
      {"colour, typed while blinking", "2", true, false},
  };
  for (const auto& c : cases) {
    StartRun r;
    r.platform.keys(" Y ").keys(c.monitor).keys("N");
    if (c.during_blink) {
      r.platform.wait(1.5);  // past the closing box's second
    }
    r.platform.keys("x");
    r.run();
    EXPECT_EQ(r.waiting, !c.goes_on) << c.what;
    EXPECT_EQ(r.next(), c.goes_on ? "TX_METEO" : "") << c.what;
  }
}

TEST(StartScreens, Welcome) {
  StartRun r;
  r.run();
  EXPECT_TRUE(r.waiting);
  EXPECT_SCREEN(r.platform.screen(), golden("start/welcome.txt"));
}

TEST(StartScreens, OperationalNotesAndMonitorQuestion) {
  StartRun r;
  r.platform.keys(" Y ");
  r.run();
  EXPECT_TRUE(r.waiting);
  EXPECT_SCREEN(r.platform.screen(), golden("start/monitor_question.txt"));
}

TEST(StartScreens, TitleInMonochrome) {
  StartRun r;
  r.platform.keys(" Y 1N");
  r.run();
  EXPECT_TRUE(r.waiting);
  EXPECT_SCREEN(r.platform.screen(), golden("start/title_monochrome.txt"));
}

}  // namespace
}  // namespace tx
