// The help menu and the return to the calling program.
#include "programs/guide/help_menu.h"

#include <string>

#include "common/chain.h"
#include "common/programs.h"
#include "common/runtime.h"
#include "programs/guide/accident_show.h"
#include "programs/guide/help_page.h"

namespace tx {
namespace {

// A quick rising chromatic scale of octave 5, played while the menu is drawn.
constexpr const char* kMenuMusic = "MBt255MLL64O5CC#DD#EFF#GG#AA#B";

constexpr ScreenLine kSelection = {21, 15, "      Selection (1, 2, 3, 4, 5, 6, 7, or 8) ?"};
// Written over the bottom line of the frame.
constexpr ScreenLine kNote = {23, 11,
                              "(NOTE:  Press the `Space Bar' to return to the main program.)"};

const std::string kRule(52, '-');

}  // namespace

void drawHelpMenu(Console& con) {
  con.clear();
  drawHelpFrame(con);
  con.platform().play(kMenuMusic);
  con.lines({
      {3, 23, "* * *   H E L P   M E N U   * * *"},
      {4, 15, kRule.c_str()},
      {5, 15, "1.  When Can A Nuclear Plant Accident Occur?"},
      {7, 15, "2.  Types Of Nuclear Reactors?"},
      {9, 15, "3.  Understanding Meteorology?"},
      {11, 15, "4.  What Is A Release Source Term?"},
      {13, 15, "5.  How Does Plume Dispersion Occur?"},
      {15, 15, "6.  Why Is Whole Body Or Thyroid Exposure Important?"},
      {17, 15, "7.  Is Plume Location Or Off-centerline Data Useful?"},
      {19, 15, "8.  Would You Like To View An Accident Sequence?"},
      {20, 15, kRule.c_str()},
      kSelection,
      kNote,
  });
}

void runHelpMenu(Console& con) {
  for (;;) {
    drawHelpMenu(con);
    const char choice =
        con.choose(" 12345678", Refusal{.row = 22, .col = 24, .pause = 15234, .erase = 28}, [&] {
          con.lines({kSelection, kNote});
        });
    if (choice == ' ') {
      returnFromHelp(con);
    }
    if (choice == '8') {
      showAccidentSequence(con);
    } else {
      showTopic(con, choice - '0');
    }
  }
}

void returnFromHelp(Console& con) {
  Common& common = con.common();
  common.back_from_help = BackFromHelp::FromHelp;
  if (offersHelp(common.return_program)) {
    chainTo(con, "TX_GUIDE", ProgramName::atRunTime(common.return_program));
  }
  // No caller leaves another name; there is nothing to go back to.
  diskPrompt(con, "");
  throw EndProgram{};
}

}  // namespace tx
