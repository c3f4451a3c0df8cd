// The set-up dialogue screens and questions.
#include "programs/start/setup_dialogue.h"

#include "common/accepted_answers.h"
#include "programs/start/clock_entry.h"

namespace tx {
namespace {

// Serves the clock and monitor questions; the printer question has its own refusal.
const Refusal kWrongKey{.row = 20, .col = 45, .pause = 11342};
// The printer question takes capitals only, so its refusal adds the Caps Lock hint.
const Refusal kWrongPrinterKey{.row = 20,
                               .col = 45,
                               .pause = 6043,
                               .erase = 27,
                               .text = kIncorrectInput,
                               .below = "MAKE SURE CAPS LOCK IS ON"};
constexpr const char* kPrinterChoice = "     CHOICE (Y/N) ?";
// The closing box stands while its spinner turns: as long as 3,382 turns of three marks
// took on the machine the system was written for, a pause of three counts a turn (about
// a second), with the marks spread over it so that the spinner is seen to turn.
constexpr std::int64_t kSpinnerPause = 3 * 3382;
// Thirty marks are ten rounds of the three signs, so the last one left standing is "*".
constexpr int kSpinnerMarks = 30;
constexpr const char* kSpinner[] = {"-", "+", "*"};

}  // namespace

// Starts from a cleared screen. The box stays in the left half, and the later steps draw below and
// beside it.
void welcome(Console& con) {
  con.clear();
  con.lines({
      {1, 1, "┌──────────────────────────────────────┐"},
      {2, 1, "│   >>>>>   W E L C O M E   <<<<<      │"},
      {3, 1, "│ This scientific applications program │"},
      {4, 1, "│ was developed from standard nuclear  │"},
      {5, 1, "│ plant procedures.  If used properly, │"},
      {6, 1, "│ valid representations can be created.│"},
      {7, 1, "└──────────────────────────────────────┘"},
      {8, 1, " ***  PRESS SPACE BAR TO CONTINUE  ***"},
  });
  con.waitKey();
  // The prompt is 38 columns wide. operationalNotes later puts the date and time on this row.
  con.blank(8, 1, 38);
}

void confirmDateAndTime(Console& con) {
  con.put(9, 1, "     Date:  ");
  con.write(con.platform().dateText());
  // Written again after a wrong key, the time read afresh.
  auto ask = [&] {
    con.put(11, 1, "     Time:  ");
    con.write(con.platform().timeText());
    con.line(14, 1, "  Is this the correct date & time?");
    con.line(15, 1, "      (Y = Yes  N = No)");
  };
  // The date is written once above; only the time and the question belong to what is repeated.
  ask();
  // Small letters count here too: the note asking for Caps Lock comes later.
  const char answer = con.named("start.clock_correct").choose("YyNn", kWrongKey, ask);
  if (answer == 'N' || answer == 'n') {
    enterDateAndTime(con);
  }
}

void operationalNotes(Console& con) {
  // The date and time lines go.
  con.blank(9, 1, 33);
  con.blank(11, 1, 28);
  con.blank(12, 1, 31);
  con.blank(14, 1, 45);
  con.blank(15, 1, 37);
  con.blank(17, 1, 30);
  // Read again after the clock question, so a newly entered date and time show here.
  con.line(8, 10, con.platform().dateText() + "    " + con.platform().timeText());
  con.lines({
      {1, 41, "┌────────────────────────────────────┐"},
      {2, 41, "│                                    │"},
      {3, 41, "│         OPERATIONAL  NOTES         │"},
      {4, 41, "│------------------------------------│"},
      {5, 41, "│ 1.  Press the 'Caps Lock' key to   │"},
      {6, 41, "│     input using capitol letters.   │"},
      {7, 41, "│ 2.  Do not use commas (,).         │"},
      {8, 41, "│ 3.  Be sure to select the correct  │"},
      {9, 41, "│     monitor and printer response.  │"},
      {10, 41, "│ 4.  If you make a mistake or the   │"},
      {11, 41, "│     program hangs up, restart by   │"},
      {12, 41, "│     pressing the `Ctrl' and `Break'│"},
      {13, 41, "│     keys together simultaneously.  │"},
      {14, 41, "└────────────────────────────────────┘"},
      {15, 41, " ***  PRESS ANY KEY TO CONTINUE  ***"},
      {16, 41, "    (Except the `Function Keys'.)"},
  });
  // The notes stay on rows 1 to 14. Only the two prompt rows below them are blanked, which leaves
  // rows 15 and 16 free for the top of the closing box.
  con.waitKey();
  con.blank(15, 41, 38);
  con.blank(16, 41, 35);
}

// Draws on the rows of the left half that the date and time question used, so operationalNotes
// must have blanked them first.
void askMonitorType(Console& con) {
  con.lines({
      {9, 1, "┌────────────────────────────────────┐"},
      {10, 1, "│                                    │"},
      {11, 2, " What type of monitor are you using?"},
      {13, 7, "       1.  Monochrome"},
      {14, 7, "       2.  Color"},
      {16, 5, "          CHOICE ?"},
  });
  const char answer = con.named("start.monitor").choose(accepted::kMonitorKeys, kWrongKey);
  // Unset stands for monochrome. It is written out so that an earlier colour answer does not
  // survive into the title screen.
  con.common().colour_flag = answer == '2' ? ColourFlag::Colour : ColourFlag::Unset;
}

void askPrinter(Console& con) {
  con.lines({
      {17, 2, "  - - - - - - - - - - - - - - - - -"},
      {18, 7, "Is there a printer connected?"},
  });
  con.blank(21, 45, 26);
  con.line(20, 8, kPrinterChoice);
  // After a wrong key only the choice row is written again; the question above it still stands.
  const char answer = con.named("start.printer").choose("YN", kWrongPrinterKey, [&] {
    con.line(20, 8, kPrinterChoice);
  });
  // The cursor stands on row 21, below the question.
  if (answer == 'Y') {
    // Both branches set the flag, so an earlier answer is replaced either way.
    con.common().no_printer_flag = NoPrinterFlag::Unset;
    con.endLine();                                        // row 21
    con.write("      Make sure the printer is on!");      // row 22
    con.write(" |___________________________________|");  // row 23
    con.pause(1000);
    // The box is shown before the screen is cleared, with a pause on either side.
    closingBox(con);
    con.pause(1000);
    con.clear();
  } else {
    // This branch does not clear the screen: the closing box stands until showTitleScreen clears
    // it.
    con.endLine();  // row 21
    con.common().no_printer_flag = NoPrinterFlag::NoPrinter;
    con.endLine();                                        // row 22
    con.write(" └───────────────────────────────────┘");  // row 23
    closingBox(con);
  }
}

void closingBox(Console& con) {
  con.lines({
      {15, 41, "┌────────────────────────────────────┐"},
      {16, 41, "│                                    │"},
      {17, 41, "│    MAKE ALL INPUTS AS DIRECTED     │"},
      {18, 41, "│          BY THE COMPUTER.          │"},
      {19, 41, "│  - - - - - - - - - - - - - - - - - │"},
      {20, 41, "│    RESULTS ARE TO BE USED BY THE   │"},
      {21, 41, "│  `EMERGENCY DIRECTOR' IN DECIDING  │"},
      {22, 41, "│   HOW TO BEST PROTECT THE PUBLIC.  │"},
      {23, 41, "└────────────────────────────────────┘"},
  });
  // With the pause switched off, the thirty marks are still written, each with a pause of 0.
  const std::int64_t pause = con.common().closing_box_pause ? kSpinnerPause : 0;
  for (int mark = 0; mark < kSpinnerMarks; ++mark) {
    // Column 70 is blank in the box, just right of "BY THE COMPUTER.", so the marks overwrite no
    // text.
    con.put(18, 70, kSpinner[mark % 3]);
    // Each pause is the difference of two rounded-down running totals, so the thirty add up to
    // exactly 10,146 counts. Mark 0 waits 338, mark 4 waits 1691 - 1352 = 339; a plain division
    // would give 338 each time and lose six counts.
    con.pause(pause * (mark + 1) / kSpinnerMarks - pause * mark / kSpinnerMarks);
  }
}

// The order matters: steps draw on rows that earlier ones have blanked, and the monitor answer
// must be in the common block before the title screen is shown.
void runSetupDialogue(Console& con) {
  welcome(con);
  confirmDateAndTime(con);
  operationalNotes(con);
  askMonitorType(con);
  askPrinter(con);
}

}  // namespace tx
