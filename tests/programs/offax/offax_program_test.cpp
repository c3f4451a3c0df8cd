// TX_OFFAX on the headless platform: the questions, the grid screen, the printed form and
// the way out.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/core/cp437.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx::test {
namespace {

// A projection's doses: whole body 1000, 500, 200, 50, 100 mrem; thyroid ten times as much.
void projected(Common& c) {
  const float wb[5] = {1000, 500, 200, 50, 100};
  for (int x = 0; x < 5; ++x) {
    // Even places hold the whole body dose and odd ones the thyroid dose of the same distance: x =
    // 1 puts 500 at index 2 and 5000 at index 3.
    c.projected_doses_mrem[2 * x] = wb[x];
    c.projected_doses_mrem[2 * x + 1] = 10 * wb[x];
  }
  // With code 3 programs start under their plain names and no disk is asked for, so tests that do
  // not care about drives need no extra keys.
  c.drive_code = "3";
}

// The same, as TX_OFFAX finds it back from help: no introduction.
void pastIntroduction(Common& c) {
  projected(c);
  // The first queued key therefore goes to the whole body question. A test that uses projected
  // alone must first queue a key for the introduction.
  c.back_from_help = BackFromHelp::FromHelp;
}

// Printer bytes as readable text: CR LF as a new line, other control bytes as <n>, code page
// 437 as UTF-8.
std::string readable(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast, bytes from 128 up could be negative where char is signed. They would then
    // pass the test for less than 32 and come out as control codes instead of code page 437
    // characters.
    auto b = static_cast<unsigned char>(bytes[i]);
    // Only the pair becomes a new line; a carriage return or line feed on its own shows as <13> or
    // <10>, so a broken line end is visible in the comparison. The length check keeps a final CR
    // from reading past the end.
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (b < 32) {
      // The colour sequence ESC r 1 reads as <27>r<1>: the letter is printable and stays as it is.
      out += "<" + std::to_string(b) + ">";
    } else {
      out += cp437ToUtf8(b);
    }
  }
  return out;
}

TEST(OffaxDialogue, IntroductionOnlyOnAnOrdinaryStart) {
  // Either sign of a return suppresses the introduction: coming back from help, or a recalculation
  // choice that is set.
  struct Case {
    BackFromHelp back_from_help;
    RecalculationChoice recalculation_choice;
    bool intro;
  };
  const Case cases[] = {
      {BackFromHelp::Unset, RecalculationChoice::Unset, true},
      {BackFromHelp::Ordinary, RecalculationChoice::Unset, true},
      {BackFromHelp::FromHelp, RecalculationChoice::Unset, false},
      {BackFromHelp::Unset, RecalculationChoice::AllParameters, false},
      {BackFromHelp::Unset, RecalculationChoice::SourceMethod, false},
  };
  for (const Case& c : cases) {
    Road r;
    projected(r.common);
    r.common.back_from_help = c.back_from_help;
    r.common.recalculation_choice = c.recalculation_choice;
    r.run("TX_OFFAX");
    const std::string intro = "THIS PROGRAM WILL DISPLAY OFF-CENTERLINE RADIATION EXPOSURE LEVELS.";
    // shows gives a test result that converts to bool only explicitly, hence the cast before
    // comparing it with the expected flag.
    EXPECT_EQ(static_cast<bool>(shows(r, 6, 6, intro)), c.intro)
        << c.back_from_help << "/" << c.recalculation_choice;
    if (!c.intro) {
      EXPECT_TRUE(shows(r, 11, 8, " Do you want to calculate off-centerline whole body doses?"));
    }
  }
}

TEST(OffaxDialogue, DoseQuestionsOnlyBeepAtOtherKeys) {
  Road r;
  pastIntroduction(r.common);
  // Both keys are wrong, the lower-case y included, and each gives one beep while the question
  // stays as it was.
  r.platform.keys("xy");
  r.run("TX_OFFAX");
  EXPECT_EQ(r.platform.beeps(), 2);
  // Row 15 is where the plume question puts its message, so blanks there show that the dose
  // questions leave it out.
  EXPECT_TRUE(shows(r, 15, 3, std::string(75, ' ')));  // no message
  EXPECT_TRUE(shows(r, 13, 12, "                      (Y/N) "));
  EXPECT_TRUE(shows(r, 11, 8, " Do you want to calculate off-centerline whole body doses?"));
}

TEST(OffaxDialogue, NoToBothDosesGoesStraightToThePlumeQuestion) {
  Road r;
  pastIntroduction(r.common);
  r.platform.keys(" NN");  // the space is a wrong key at the first question
  r.run("TX_OFFAX");
  EXPECT_TRUE(shows(r, 11, 15, "Do you want to display plume location and travel?"));
  EXPECT_TRUE(shows(r, 13, 17, "                    (Y/N) "));
  EXPECT_TRUE(r.platform.printed.empty());
}

TEST(OffaxDialogue, PlumeQuestionRefusesWithTheMessageAndStartsTrackByDriveCode) {
  // Only code 2 puts the drive in front of the program's name.
  for (auto [code, name] : {std::pair{"1", "TX_TRACK"}, {"2", "B:TX_TRACK"}, {"3", "TX_TRACK"}}) {
    Road r;
    pastIntroduction(r.common);
    r.common.drive_code = code;
    // The program must be present on drive B for the start under code 2 to succeed.
    r.platform.drive_b.insert("TX_TRACK");
    std::set<std::string> seen;
    // By the end of the run another program has been started, so the message is collected while
    // the run goes on. The set keeps each different text of those 26 columns once.
    r.platform.armTimer(0.5, [&] { seen.insert(r.text(15, 27, 26)); });
    // Two silent refusals of the doses, then a lower-case y that brings the message and the single
    // beep, then the Y that starts the next program.
    r.platform.keys("NNyY");
    r.run("TX_OFFAX");
    EXPECT_EQ(r.started, (std::vector<std::string>{"TX_OFFAX", name})) << code;
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    EXPECT_EQ(r.platform.beeps(), 1);
    EXPECT_TRUE(seen.count("INCORRECT INPUT, TRY AGAIN")) << code;
  }
}

TEST(OffaxDialogue, OnlyUpperCaseRRecalculates) {
  // Any key but the capital R ends the program, the lower-case r among them, with no beep or
  // second question expected.
  for (const char* key : {"S", "s", "x", "\r", "r"}) {
    Road r;
    pastIntroduction(r.common);
    r.common.pass_flag = PassFlag::FirstPass;
    // The three N answer the whole body, thyroid and plume questions; the key under test meets the
    // recalculate question.
    r.platform.keys("NNN").keys(key);
    r.run("TX_OFFAX");
    EXPECT_TRUE(r.ended) << key;
    EXPECT_EQ(r.started, std::vector<std::string>{"TX_OFFAX"}) << key;
    // The flag must stay as it was, since it is changed to Recalculation only when R is pressed.
    EXPECT_EQ(r.common.pass_flag, PassFlag::FirstPass);
    // A lower bound only: the closing page is held for at least 13000 pause counts, and other
    // steps may add time.
    EXPECT_GE(r.platform.nowMicros(), 13000 * kMicrosPerPauseCount);
    EXPECT_EQ(r.line(10), "");  // the closing page is cleared away at the end
  }
}

TEST(OffaxDialogue, RecalculationStartsMeteoWithThePassFlag) {
  struct Case {
    const char* code;
    bool disk_prompt;
  };
  // Code 2 has no drive prefix here, unlike the start of TX_TRACK, and code 1 is the one that asks
  // for a disk first.
  for (const Case& c : {Case{"3", false}, Case{"2", false}, Case{"1", true}}) {
    Road r;
    pastIntroduction(r.common);
    r.common.drive_code = c.code;
    r.platform.keys("NNNR");
    if (c.disk_prompt) {
      // The x is refused at the disk prompt with a beep, which the count below expects, and the
      // space goes on.
      r.platform.keys("x ");
    }
    r.run("TX_OFFAX");
    // ASSERT guards the index on the next line: with no second program, started[1] would be read
    // past the end.
    ASSERT_GE(r.started.size(), 2u) << c.code;
    EXPECT_EQ(r.started[1], "TX_METEO");
    EXPECT_EQ(r.common.pass_flag, PassFlag::Recalculation);
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    EXPECT_EQ(r.platform.beeps(), c.disk_prompt ? 1 : 0);
  }
}

TEST(OffaxDialogue, RecalculateQuestionInColourAndMonochrome) {
  for (bool colour : {false, true}) {
    Road r;
    pastIntroduction(r.common);
    if (colour) {
      r.common.colour_flag = ColourFlag::Colour;
      r.platform.setColour(6, 1, 2);
    }
    r.platform.keys("NNN");
    r.run("TX_OFFAX");
    EXPECT_TRUE(shows(r, 12, 23, "Press `R' to recalculate, `S' to stop."));
    const auto& s = r.platform.screen();
    // The text starts at column 23, so R is at column 30 and S at 50. These letters are
    // highlighted, while the quote at column 31 keeps the base colour.
    EXPECT_EQ(s.cell(12, 30).attr.fg, colour ? 7 : -1);
    EXPECT_EQ(s.cell(12, 50).attr.fg, colour ? 7 : -1);
    EXPECT_EQ(s.cell(12, 31).attr.fg, colour ? 6 : -1);
  }
}

TEST(OffaxDialogue, HelpLeavesForTheGuideWithItsName) {
  Road r;
  projected(r.common);
  // The space leaves the introduction, which is shown here because the help flag is not set. The
  // wait lets the grid screen come up, so that F1 is pressed there and not at the question.
  r.platform.keys(" Y").wait(1).fkey(1);  // F1 at the grid screen
  r.run("TX_OFFAX");
  // The name is kept in the common area so that the guide knows which program to go back to.
  EXPECT_EQ(r.common.return_program, "TX_OFFAX");
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "TX_GUIDE");
}

TEST(OffaxGridScreen, MonochromeScreenIsSymmetricAboutTheCenterline) {
  Road r;
  pastIntroduction(r.common);
  // Without a printer the screen stays up and nothing goes to paper, so the run can stop at the
  // grid.
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  r.platform.keys("Y");
  r.run("TX_OFFAX");
  EXPECT_EQ(r.line(1), "  06-15-1990                                               21:15");
  EXPECT_TRUE(shows(r, 2, 20, "      OFF-CENTERLINE"));
  EXPECT_TRUE(shows(r, 3, 20, "WHOLE BODY INTEGRATED DOSES"));
  EXPECT_EQ(r.line(4), std::string(19, ' ') + std::string(27, '-'));
  // The row for one mile. At the first distance k = 1609 / 105 = 15.3, and the factor of about
  // 1E-51 is too small for single precision, so the dose is zero. At the last one 100 mrem becomes
  // 76.5.
  EXPECT_TRUE(shows(r, 11, 1, " 1│  0.00E+00   2.38E-03   5.49E+00   2.18E+01   7.65E+01"));
  // On the centerline the projected doses appear unchanged.
  EXPECT_TRUE(shows(r, 13, 1, "CL┤  1.00E+03   5.00E+02   2.00E+02   5.00E+01   1.00E+02"));
  EXPECT_TRUE(shows(r, 7, 65, "(mrem │"));
  EXPECT_TRUE(shows(r, 8, 65, "  per │"));
  EXPECT_TRUE(shows(r, 9, 65, " hour)│"));
  for (int above = 7; above <= 12; ++above) {
    // The centerline is row 13, so row 26 - above is the mirror row: 7 pairs with 19 and 12 with
    // 14. The compared columns stop before column 65, where the unit stands in the upper half.
    EXPECT_EQ(r.text(above, 4, 56), r.text(26 - above, 4, 56)) << above;
    EXPECT_EQ(r.text(above, 1, 3), r.text(26 - above, 1, 3)) << above;
  }
  EXPECT_TRUE(shows(r, 12, 1, " ½│"));
  EXPECT_TRUE(shows(r, 20, 1, "  ├─"));
  EXPECT_TRUE(shows(r, 20, 70, "─┤"));
  EXPECT_TRUE(
      shows(r, 21, 3, " `CL' indicates plume centerline. `½' indicates half mile increments."));
  EXPECT_TRUE(shows(r, 23, 19, "***  PRESS ANY KEY TO CONTINUE  ***"));
  EXPECT_TRUE(r.platform.printed.empty());
}

TEST(OffaxGridScreen, GoldenScreens) {
  struct Case {
    const char* keys;
    const char* file;
  };
  for (const Case& c : {Case{"Y", "whole_body_screen.txt"}, Case{"NY", "thyroid_screen.txt"}}) {
    Road r;
    pastIntroduction(r.common);
    r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
    // NY turns down the whole body grid and accepts the thyroid one.
    r.platform.keys(c.keys);
    r.run("TX_OFFAX");
    // Row 25 holds the soft keys.
    EXPECT_SCREEN((ScreenRows{r.platform.screen(), 1, 24}), golden(std::string("offax/") + c.file));
  }
}

TEST(OffaxGridScreen, ColourScreenMovesTwoColumnsAndHighlights) {
  Road r;
  pastIntroduction(r.common);
  r.common.colour_flag = ColourFlag::Colour;
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  r.platform.setColour(6, 1, 2);
  r.platform.keys("Y");
  r.run("TX_OFFAX");
  const auto& s = r.platform.screen();
  EXPECT_TRUE(shows(r, 1, 3, "Date:  06-15-1990"));
  EXPECT_EQ(s.cell(1, 3).attr.fg, 6);
  EXPECT_EQ(s.cell(1, 10).attr.fg, 3);
  EXPECT_TRUE(shows(r, 1, 65, "Time:  21:15"));
  EXPECT_EQ(s.cell(1, 72).attr.fg, 3);
  EXPECT_EQ(s.cell(2, 26).attr.fg, 14);
  EXPECT_EQ(s.cell(3, 20).attr.fg, 14);
  EXPECT_EQ(s.cell(4, 20).attr.fg, 6);
  // The grid stands two columns further right than in monochrome: the centerline label is at 3
  // instead of 1, the unit at 67 instead of 65. The key prompt in row 23 moves by one column only.
  EXPECT_TRUE(shows(r, 13, 3, "CL┤"));
  EXPECT_TRUE(shows(r, 13, 7, " 1.00E+03"));
  EXPECT_TRUE(shows(r, 7, 67, "(mrem │"));
  EXPECT_TRUE(shows(r, 6, 3, "  ├"));
  EXPECT_TRUE(shows(r, 20, 73, "┤"));
  EXPECT_TRUE(shows(r, 21, 5, " `CL'"));
  EXPECT_EQ(s.cell(21, 6).attr.fg, 14);
  EXPECT_TRUE(shows(r, 23, 20, "***  PRESS ANY KEY TO CONTINUE  ***"));
  EXPECT_EQ(s.cell(23, 20).attr.fg, 8);
  EXPECT_EQ(s.attr().fg, 6);
}

TEST(OffaxGridForm, PrintedWholeBodyGridMatchesTheHandWrittenForm) {
  Road r;
  pastIntroduction(r.common);
  // Y brings up the grid and the space leaves it; the form has been printed by the time the next
  // question is asked.
  r.platform.keys("Y ");
  r.run("TX_OFFAX");
  EXPECT_GOLDEN(readable(r.platform.printed), "offax/whole_body_form.txt");
  // The child-thyroid question follows the form.
  EXPECT_TRUE(shows(r, 11, 8, " Do you want to calculate off-centerline child thyroid doses?"));
}

TEST(OffaxGridForm, ThyroidFormHasItsOwnTitles) {
  Road r;
  pastIntroduction(r.common);
  r.platform.keys("NY ");
  r.run("TX_OFFAX");
  const std::string form = readable(r.platform.printed);
  EXPECT_NE(form.find(std::string(15, ' ') + "<14>         OFF-CENTERLINE\n"), std::string::npos);
  EXPECT_NE(form.find(std::string(15, ' ') + "<14>CHILD THYROID INTEGRATED DOSES\n"),
            std::string::npos);
  // The underline is as long as the title, 30 characters here against 27 for the whole body.
  EXPECT_NE(form.find(std::string(15, ' ') + "<14>" + std::string(30, '-') + "\n"),
            std::string::npos);
  // The thyroid doses are ten times the whole body ones, so 1000 mrem at the first distance prints
  // as 1.00E+04.
  EXPECT_NE(form.find("CL ─┤    <27>r<1> 1.00E+04   5.00E+03   2.00E+03   5.00E+02   1.00E+03"),
            std::string::npos);
}

TEST(OffaxGridForm, PrinterFaultIsRetriedAndTheFormIsWhole) {
  Road r;
  pastIntroduction(r.common);
  // Three prints succeed and the fourth fails. The result is compared with the form of an
  // undisturbed run, so a line lost or printed twice would show.
  r.platform.printer_faults = {0, 0, 0, 27};
  r.platform.keys("Y  ");  // the key of the grid screen, then the key of the handler
  r.run("TX_OFFAX");
  EXPECT_GOLDEN(readable(r.platform.printed), "offax/whole_body_form.txt");
}

TEST(OffaxGridForm, NothingIsPrintedWithoutAPrinter) {
  Road r;
  pastIntroduction(r.common);
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  // Both grids are shown and left with a space each, then the plume question is refused. Reaching
  // the recalculate question proves that neither grid waited for a printer.
  r.platform.keys("Y Y N");
  r.run("TX_OFFAX");
  EXPECT_TRUE(r.platform.printed.empty());
  EXPECT_TRUE(shows(r, 12, 23, "Press `R' to recalculate, `S' to stop."));
}

}  // namespace
}  // namespace tx::test
