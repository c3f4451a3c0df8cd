// TX_TRACK's dialogue on the headless platform: the introduction, the start-time screen, the
// function keys, the hardcopies, leaving the display, the end question and the chain step.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/core/cp437.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"
#include "tests/track_road.h"

namespace tx::test {
namespace {

// A ground release of 2 hours in a 4 mph wind, seen at 15:00, printer connected.
void groundRelease(Road& r) {
  groundRelease(r, "  F/MODERATELY STABLE");
}

// F9 is the test's own look at the screen, taken between two steps of the program.
std::vector<Screen>& lookWithF9(Road& r) {
  // Static, because the F9 handler bound below still uses the vector after this function has
  // returned. All callers share it, so a new call empties what an earlier reference showed.
  static std::vector<Screen> seen;
  seen.clear();
  // The handler holds `r` by reference, so the Road must outlive the run. What is stored is a
  // Screen of its own, which later drawing does not change.
  r.platform.bindFunctionKey(9, [&r] { seen.push_back(r.platform.screen()); });
  return seen;
}

// A print screen as it reaches the printer: 25 rows of 80 bytes, each with CR LF.
constexpr std::size_t kScreenBytes = 25 * 82;

// `n` characters from (row, col) of the print screen that starts at `offset` of the printed
// bytes, as UTF-8.
std::string printedText(const std::string& printed, std::size_t offset, int row, int col = 1,
                        int n = 80) {
  // Rows and columns count from 1: row 3 begins 2 * 82 = 164 bytes after `offset`. Text shorter
  // than that makes substr throw, so the tests assert the printed size before they call this.
  const std::string bytes = printed.substr(offset + static_cast<std::size_t>(row - 1) * 82, 82);
  // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function that
  // returns a value.
  EXPECT_EQ(bytes.substr(80), "\r\n");
  // The cut is made on the CP437 bytes, where one column is one byte. After the conversion a box
  // character takes three bytes and columns no longer match positions.
  return cp437ToUtf8(std::string_view(bytes).substr(col - 1, n));
}

std::string blankRow() {
  return std::string(80, ' ');
}

// Must stay above kClosing, which is built from it: within one source file such constants are
// initialised in the order they are written.
const std::string kDashes(39, '-');

// The heading sent ahead of the first print screen, as raw bytes: 128 for a ground release and 129
// for an elevated one, whose title is two letters longer but indented one space less. The tests
// use its size as the offset of the first print screen.
std::string firstHeading(bool ground) {
  // The zero byte is added as a string of length 1, because inside a literal it would end the text
  // there. The title is a separate literal so that the E of ELEVATED is not read as another digit
  // of the hex escape before it.
  return "\r\n" + std::string(ground ? 19 : 18, ' ') + "\x0e\x1br\x02" +
         (ground ? "GROUND RELEASE" : "ELEVATED RELEASE") + "\r\n\r\n\r\n" + std::string(19, ' ') +
         "\x0ePLUME LOCATION\r\n" + "  \x0e\x1br" + std::string(1, '\0') + kDashes + "\r\n";
}

// Follows the last print screen only once the display has been left: dashes, a form feed and an
// empty line, 47 bytes in all. Tests that stop while the display is still up expect sizes without
// it.
const std::string kClosing = "  \x0e" + kDashes + "\r\n\f\r\n";

TEST(TrackDialogue, IntroductionOnlyOnAnOrdinaryStart) {
  struct Case {
    BackFromHelp back_from_help;
    RecalculationChoice recalculation_choice;
    bool intro;
  };
  const Case cases[] = {
      {BackFromHelp::Unset, RecalculationChoice::Unset, true},
      {BackFromHelp::Ordinary, RecalculationChoice::Unset, true},
      {BackFromHelp::FromHelp, RecalculationChoice::Unset, false},
      {BackFromHelp::Unset, RecalculationChoice::MeteorologyOnly, false},
      {BackFromHelp::Unset, RecalculationChoice::DesignBasis, false},
  };
  // No keys are queued, so the run stops at the first screen that waits for input: the
  // introduction or, when that is skipped, the start-time question.
  for (const Case& c : cases) {
    Road r;
    groundRelease(r);
    r.common.back_from_help = c.back_from_help;
    r.common.recalculation_choice = c.recalculation_choice;
    r.run("TX_TRACK");
    // Reduced to a plain bool so that the absence of the text can be expected as well as its
    // presence.
    EXPECT_EQ(
        static_cast<bool>(shows(r, 6, 16, " THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL.")),
        c.intro)
        << c.back_from_help << "/" << c.recalculation_choice;
    if (c.intro) {
      EXPECT_TRUE(shows(r, 12, 16, "   OTHERWISE, PRESS THE SPACE BAR TO CONTINUE."));
      EXPECT_TRUE(shows(r, 2, 2, "┌"));
    } else {
      EXPECT_TRUE(shows(r, 6, 10, "At what time did the release start or is expected to start?"));
    }
  }
}

TEST(TrackDialogue, StartTimeScreen) {
  Road r;
  groundRelease(r);
  // No Enter is sent, so the run stops with the entry half typed and still in its box.
  r.platform.keys("14:3");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 8, 10, "     (Enter in the form of military `hours:minutes'.)"));
  EXPECT_TRUE(shows(r, 10, 10, "         (For example, 2:00 pm would be 14:00.)"));
  EXPECT_TRUE(shows(r, 14, 32, "┌─────────┐"));
  EXPECT_TRUE(shows(r, 15, 32, "│  14:3   │"));
  EXPECT_TRUE(shows(r, 16, 32, "└─────────┘"));
}

TEST(TrackDialogue, F2AndF3DoNothingOutsideTheDisplay) {
  Road r;
  groundRelease(r);
  // Brings up the introduction, which the shared set-up otherwise skips, so that the keys can be
  // tried there too.
  r.common.back_from_help = BackFromHelp::Unset;
  // F2 and F3 are pressed at the introduction and again at the start-time question. The two spaces
  // at the end leave the display.
  r.platform.fkey(2).fkey(3).keys(" ").fkey(2).fkey(3).line("14:00").wait(1).keys("  ");
  // A moment later, once the display has gone (keys typed with no pause between them
  // would reach the display: function keys are served as they come).
  r.platform.wait(0.1).fkey(2).fkey(3);
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 12, 23, "Print `R' to recalculate, `S' to stop."));
  // The rows of the plume and of the display time must stay blank: an F2 acted on at the end
  // question would draw into them.
  EXPECT_TRUE(shows(r, 9, 3, std::string(75, ' ')));
  EXPECT_TRUE(shows(r, 17, 65, std::string(5, ' ')));
  // Only the first and the final hardcopy.
  EXPECT_EQ(r.platform.printed.size(),
            firstHeading(true).size() + 2 * kScreenBytes + kClosing.size());
}

TEST(TrackDialogue, F3WithoutAPrinterDoesNothing) {
  Road r;
  groundRelease(r);
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  auto& seen = lookWithF9(r);
  // The two looks lie one second apart, well short of the 5-second timer step, so a difference
  // between them could only come from F3.
  r.platform.line("14:00").wait(1).fkey(9).fkey(3).wait(1).fkey(9).keys("  ");
  r.run("TX_TRACK");
  EXPECT_TRUE(r.platform.printed.empty());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].dump(), seen[1].dump());
}

TEST(TrackDialogue, FirstHardcopyHasItsHeadingAndNoTitle) {
  for (bool ground : {true, false}) {
    Road r;
    groundRelease(r);
    // Both flags are needed to turn the shared ground release into an elevated one.
    if (!ground) {
      r.common.ground_method_flag = YesNoFlag::No;
      r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
    }
    r.platform.line("14:00");
    r.run("TX_TRACK");
    const std::string& p = r.platform.printed;
    const std::string heading = firstHeading(ground);
    ASSERT_EQ(p.size(), heading.size() + kScreenBytes) << ground;
    EXPECT_EQ(p.substr(0, heading.size()), heading);
    EXPECT_EQ(printedText(p, heading.size(), 1), blankRow());
    // Stops at column 54 because the wind box starts at column 55 and, unlike the title and its
    // underline, does appear in this hardcopy.
    EXPECT_EQ(printedText(p, heading.size(), 2, 1, 54), std::string(54, ' '));
    EXPECT_EQ(printedText(p, heading.size(), 3, 57, 15), "Wind Speed:    ");
    EXPECT_EQ(printedText(p, heading.size(), 13, 1, 6), "0 .5  ");
    // The prompts are written after the first hardcopy.
    EXPECT_EQ(printedText(p, heading.size(), 21), blankRow());
    // The title is back on the screen.
    EXPECT_TRUE(shows(r, 1, ground ? 10 : 13, ground ? "GROUND LEVEL" : "ELEVATED RELEASE"));
    EXPECT_TRUE(shows(r, 2, ground ? 10 : 13, "═══"));
  }
}

TEST(TrackDialogue, F3HardcopyBlanksTitleWindBoxAndTwoPromptRows) {
  for (bool ground : {true, false}) {
    Road r;
    groundRelease(r);
    if (!ground) {
      r.common.ground_method_flag = YesNoFlag::No;
      r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
    }
    r.platform.line("14:00").wait(1).fkey(3).wait(1);
    r.run("TX_TRACK");
    const std::string& p = r.platform.printed;
    // The F3 copy starts after the heading and the first print screen: 128 + 2050 = 2178 for a
    // ground release.
    const std::size_t f3 = firstHeading(ground).size() + kScreenBytes;
    ASSERT_EQ(p.size(), f3 + kScreenBytes);
    // Row 22 is missing from the list because this hardcopy keeps it; only the prompts above and
    // below it are blanked.
    for (int row : {1, 2, 3, 4, 5, 21, 23}) {
      EXPECT_EQ(printedText(p, f3, row), blankRow()) << row;
    }
    EXPECT_EQ(printedText(p, f3, 20, 7, 20), "     (Each . of the ");
    EXPECT_EQ(printedText(p, f3, 22, 7, 12), " (Otherwise ");
    EXPECT_EQ(printedText(p, f3, 12, 1, 4), "│  │");
    // Everything is written again; the ground display now asks to continue.
    EXPECT_TRUE(shows(r, 1, ground ? 10 : 13, ground ? "GROUND LEVEL" : "ELEVATED RELEASE"));
    EXPECT_TRUE(shows(r, 3, 57, "Wind Speed:"));
    EXPECT_TRUE(shows(r, 4, 57, "Wind Direction:"));
    EXPECT_TRUE(shows(r, 5, 55, "└"));
    EXPECT_TRUE(shows(r, 21, 7, "***  Press Function Key `F2'"));
    if (ground) {
      EXPECT_TRUE(shows(r, 23, 15, "***  Press The Space Bar Twice To Continue.  ***"));
    } else {
      EXPECT_TRUE(shows(r, 23, 15, "  ***  Press The Space Bar Twice To Exit.  ***"));
      EXPECT_TRUE(shows(r, 19, 13, "`T' Indicates"));
      EXPECT_TRUE(shows(r, 11, 5, "T"));
    }
  }
}

TEST(TrackDialogue, FinalHardcopyAndClosingLines) {
  Road r;
  groundRelease(r);
  r.common.ground_method_flag = YesNoFlag::No;
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  r.platform.line("14:00").wait(1).keys("  ");
  r.run("TX_TRACK");
  const std::string& p = r.platform.printed;
  const std::size_t last = firstHeading(false).size() + kScreenBytes;
  ASSERT_EQ(p.size(), last + kScreenBytes + kClosing.size());
  // Here row 22 is blank too, unlike in an F3 hardcopy.
  for (int row : {1, 2, 3, 4, 5, 21, 22, 23}) {
    EXPECT_EQ(printedText(p, last, row), blankRow()) << row;
  }
  EXPECT_EQ(printedText(p, last, 19, 13, 13), "`T' Indicates");
  EXPECT_EQ(printedText(p, last, 20, 7, 20), "     (Each . of the ");
  EXPECT_EQ(p.substr(last + kScreenBytes), kClosing);
}

TEST(TrackDialogue, PrinterFaultDuringAHardcopyKeepsTheDisplay) {
  Road r;
  groundRelease(r);
  // Six heading lines and the first print screen go through; the F3 print screen fails once.
  r.platform.printer_faults = {0, 0, 0, 0, 0, 0, 0, 27};
  // The "k" answers the printer message, after which the copy is made.
  r.platform.line("14:00").wait(1).fkey(3).keys("k").wait(1);
  r.run("TX_TRACK");
  const std::string& p = r.platform.printed;
  const std::size_t f3 = firstHeading(true).size() + kScreenBytes;
  // Exactly two print screens: the failed attempt adds no bytes of its own.
  ASSERT_EQ(p.size(), f3 + kScreenBytes);
  EXPECT_EQ(printedText(p, f3, 13, 1, 6), "0 .5  ");
  EXPECT_EQ(printedText(p, f3, 18, 1, 3), " └─");
  // The display is whole again, the handler's message gone.
  EXPECT_TRUE(shows(r, 13, 1, "0 .5   1"));
  EXPECT_TRUE(shows(r, 16, 50, "Current Time:"));
  EXPECT_TRUE(shows(r, 18, 2, "└"));
  EXPECT_TRUE(shows(r, 1, 10, "GROUND LEVEL"));
  EXPECT_EQ(r.screen().find("T U R N"), std::string::npos);
}

TEST(TrackDialogue, LeavingTakesAnyKeyAndThenTheSpaceBar) {
  Road r;
  groundRelease(r);
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  auto& seen = lookWithF9(r);
  // "a" is accepted as the first key, but "b" is not the space bar and brings the error text. Half
  // a second later F9 sees that text, and a second after that the prompts are back. "x " then
  // leaves the display.
  r.platform.line("14:00").wait(1).keys("ab").wait(0.5).fkey(9).wait(1).fkey(9).keys("x ");
  r.run("TX_TRACK");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(shows(seen[0], 22, 28, "INCORRECT INPUT, TRY AGAIN"));
  EXPECT_TRUE(shows(seen[1], 22, 7,
                    " (Otherwise the display will automatically advance every 5 seconds.)"));
  EXPECT_TRUE(shows(seen[1], 23, 17, "***  Press The Space Bar Twice To Exit.  ***"));
  // The one beep belongs to "b"; "a" and "x" are taken silently as first keys.
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_TRUE(shows(r, 12, 23, "Print `R' to recalculate, `S' to stop."));
  // A timer still armed here would go on drawing plume steps over the end question.
  EXPECT_FALSE(r.platform.timerArmed());
}

TEST(TrackDialogue, EndQuestionInColour) {
  Road r;
  groundRelease(r);
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  r.common.colour_flag = ColourFlag::Colour;
  r.platform.setColour(6, 1, 2);
  r.platform.line("14:00").keys("  ");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 12, 23, "Press `R' to recalculate, `S' to stop."));
  const Screen& s = r.platform.screen();
  // The question starts at column 23, which puts the letter R at column 30 and S at column 50.
  // Only these key letters are highlighted; the words around them keep the foreground 6 set above.
  EXPECT_EQ(s.cell(12, 30).attr.fg, 7);
  EXPECT_EQ(s.cell(12, 50).attr.fg, 7);
  EXPECT_EQ(s.cell(12, 23).attr.fg, 6);
  EXPECT_EQ(s.cell(12, 40).attr.fg, 6);
}

TEST(TrackDialogue, ClosingPageInColourOnlyForS) {
  struct Case {
    bool colour;
    const char* key;
    int put_away_fg, thanks_fg;
  };
  // Any of these keys ends the program, but only a capital S in colour changes the colours of the
  // page. Without colour the cells keep -1, as no foreground was set.
  for (const Case& c : {Case{true, "S", 7, 3}, Case{true, "x", 6, 6}, Case{true, "s", 6, 6},
                        Case{false, "S", -1, -1}}) {
    Road r;
    groundRelease(r);
    r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
    if (c.colour) {
      r.common.colour_flag = ColourFlag::Colour;
      r.platform.setColour(6, 1, 2);
    }
    auto& seen = lookWithF9(r);
    // The look is taken a second into the closing pause, because the page is cleared by the time
    // the run ends.
    r.platform.line("14:00").keys("  ").keys(c.key).wait(1).fkey(9);
    r.run("TX_TRACK");
    EXPECT_TRUE(r.ended) << c.key;
    EXPECT_EQ(r.started, std::vector<std::string>{"TX_TRACK"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(shows(seen[0], 10, 15, "PLEASE PUT THIS PROGRAM SAFELY AWAY FOR THE NEXT USER."));
    EXPECT_TRUE(shows(seen[0], 15, 35, "THANK YOU!"));
    EXPECT_EQ(seen[0].cell(10, 15).attr.fg, c.put_away_fg) << c.key;
    EXPECT_EQ(seen[0].cell(15, 35).attr.fg, c.thanks_fg) << c.key;
    // The simulated clock shows that the pause was really waited out.
    EXPECT_GE(r.platform.nowMicros(), 29137 * kMicrosPerPauseCount);
    EXPECT_EQ(r.line(10), "");
  }
}

TEST(TrackDialogue, RecalculationByDriveCode) {
  struct Case {
    const char* code;
    bool disk_prompt;
  };
  for (const Case& c : {Case{"3", false}, Case{"2", false}, Case{"1", true}}) {
    Road r;
    groundRelease(r);
    r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
    r.common.drive_code = c.code;
    r.common.pass_flag = PassFlag::FirstPass;
    // The two spaces leave the display and R answers the end question.
    r.platform.line("14:00").keys("  R");
    if (c.disk_prompt) {
      r.platform.wait(30);  // no plume step may land on the prompt
    }
    r.run("TX_TRACK");
    EXPECT_EQ(r.common.pass_flag, PassFlag::Recalculation);
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    if (c.disk_prompt) {
      ASSERT_EQ(r.started, std::vector<std::string>{"TX_TRACK"});
      EXPECT_TRUE(shows(r, 6, 20, "Please remove Disk 2 and insert Disk 1."));
      EXPECT_TRUE(shows(r, 8, 20, "Press the Space Bar when you're ready to go on."));
      // Rows 9 and 17 hold the plume and the display time, so a late timer step would show up
      // here.
      EXPECT_EQ(r.line(9), "");
      EXPECT_EQ(r.line(17), "");
      r.platform.keys(" ");
    } else {
      // At least two, since the program chained to may start others in turn.
      ASSERT_GE(r.started.size(), 2u) << c.code;
      EXPECT_EQ(r.started[1], "TX_METEO");
    }
  }
}

TEST(TrackDialogue, HelpFromTheDisplayDisarmsTheTimer) {
  for (const char* code : {"1", "3"}) {
    Road r;
    groundRelease(r);
    r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
    r.common.drive_code = code;
    // One timer step has passed when F1 is pressed; the 30 seconds after it leave room for six
    // more if the timer were still running.
    r.platform.line("14:00").wait(6).fkey(1).wait(30);
    r.run("TX_TRACK");
    EXPECT_EQ(r.common.return_program, "TX_TRACK");
    // Compared as a string_view, since == on two `const char*` would compare addresses instead of
    // text.
    if (std::string_view(code) == "1") {
      EXPECT_EQ(r.started, std::vector<std::string>{"TX_TRACK"});
      EXPECT_TRUE(shows(r, 6, 20, "Please remove Disk 2 and insert Disk 1."));
      EXPECT_EQ(r.line(9), "");
      EXPECT_EQ(r.line(17), "");
      EXPECT_FALSE(r.platform.timerArmed());
    } else {
      ASSERT_GE(r.started.size(), 2u);
      EXPECT_EQ(r.started[1], "TX_GUIDE");
    }
  }
}

TEST(TrackDialogue, HelpFromTheIntroduction) {
  Road r;
  groundRelease(r);
  // An ordinary start shows the introduction, so F1 is pressed there and not at the start-time
  // question.
  r.common.back_from_help = BackFromHelp::Ordinary;
  r.platform.wait(1).fkey(1);
  r.run("TX_TRACK");
  EXPECT_EQ(r.common.return_program, "TX_TRACK");
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "TX_GUIDE");
}

}  // namespace
}  // namespace tx::test
