// TX_OFFAX: off-centerline dose grids from the projected doses, then the plume display, a
// recalculation or the end of the work.
#include "programs/offax/offax_program.h"

#include "common/chain.h"
#include "common/closing.h"
#include "common/console.h"
#include "common/frame.h"
#include "programs/offax/grid.h"
#include "programs/offax/grid_pages.h"

namespace tx {

namespace {

// Asks in turn about the whole-body grid, the child thyroid grid and the plume display, then
// offers a recalculation or the stop. A yes to a grid question computes that grid, shows it and,
// with printing on, prints it. Both grids start from the same array of projected doses in the
// common block, which a projection must have filled before this program starts.
constexpr const char* kSelf = "TX_OFFAX";

class OffaxProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Standard);
    offerHelpFrom(con, kSelf);
    // A start after a recalculation or a return from help goes straight to the first grid
    // question; both grid questions are then asked from the beginning.
    if (!afterRecalculation(common) && common.back_from_help != BackFromHelp::FromHelp) {
      introduction(con);
    }
    gridQuestion(con, GridKind::WholeBody);
    gridQuestion(con, GridKind::ChildThyroid);
    plumeQuestion(con);
    recalculateOrStop(con, {.from = kSelf, .stop_pause_count = 13000});
  }

 private:
  static void introduction(Console& con) {
    clearAndFrame(con);
    con.lines({
        {6, 6, "THIS PROGRAM WILL DISPLAY OFF-CENTERLINE RADIATION EXPOSURE LEVELS."},
        {8, 6, "IF YOU WANT TO KNOW WHY THIS IS OF IMPORTANCE, USE THE HELP ROUTINE."},
        {10, 7, "PRESS FUNCTION KEY `F1' FOR HELP.  OTHERWISE, PRESS THE SPACE BAR"},
        {12, 6, "                         TO CONTINUE."},
    });
    con.waitKey();
  }

  // "Y" computes, shows and prints the grid; "N" goes on; any other key only beeps.
  static void gridQuestion(Console& con, GridKind kind) {
    const bool whole_body = kind == GridKind::WholeBody;
    const char* yes_no = "                      (Y/N) ";
    clearAndFrame(con);
    con.line(11, 8,
             whole_body ? " Do you want to calculate off-centerline whole body doses?"
                        : " Do you want to calculate off-centerline child thyroid doses?");
    con.line(13, 12, yes_no);
    if (con.named(whole_body ? QuestionName("closing.whole_body")
                             : QuestionName("closing.child_thyroid"))
            .choose("YN", kBeepOnly, [&] { con.line(13, 12, yes_no); }) == 'N') {
      return;
    }
    con.line(15, 20, "`Please wait while calculating values.'");
    // The whole array goes in, whole-body and thyroid doses alternating as keepProjection() writes
    // them, and the kind tells which grid is wanted. The screen and the printout share this one
    // grid.
    const DoseGrid grid = computeGrid(con.common().projected_doses_mrem, kind);
    showGrid(con, grid, kind);
    if (con.common().printing()) {
      printGrid(con, grid, kind);
    }
  }

  static void plumeQuestion(Console& con) {
    const char* yes_no = "                    (Y/N) ";
    clearAndFrame(con);
    con.line(11, 15, "Do you want to display plume location and travel?");
    con.line(13, 17, yes_no);
    if (con.named("closing.plume")
            .choose("YN", Refusal{.row = 15, .col = 27, .pause = 9200, .erase = 26},
                    [&] { con.line(13, 17, yes_no); }) == 'N') {
      return;
    }
    // Set before the chain, because a started program reads it from the common block: FromHelp
    // would make the start look like a return from help.
    con.common().back_from_help = BackFromHelp::Ordinary;
    chainTo(con, kSelf, "TX_TRACK");
  }
};

}  // namespace

std::unique_ptr<Program> makeOffaxProgram() {
  return std::make_unique<OffaxProgram>();
}

}  // namespace tx
