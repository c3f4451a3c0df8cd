// The recalculate-or-stop question and the stop page.
#include "common/closing.h"

#include <string>

#include "common/chain.h"
#include "common/frame.h"

namespace tx {
namespace {

// Asks whether to recalculate, then either chains to TX_METEO, which does not return, or shows a
// farewell page, clears it and returns to the caller.
std::string askRecalculateOrStop(Console& con, const char* mono_text) {
  clearAndFrame(con);
  if (con.colour()) {
    // The columns follow from the text lengths: the first piece fills 23 to 29, so R stands at 30,
    // and the 19 characters from 31 end at 49, just before S at 50.
    con.put(12, 23, "Press `");
    con.highlight(12, 30, "R", 7, false);
    con.put(12, 31, "' to recalculate, `");
    con.highlight(12, 50, "S", 7, false);
    con.line(12, 51, "' to stop.");
  } else {
    con.line(12, 23, mono_text);
  }
  return con.named("closing.recalculate").key();
}

void stopPage(Console& con, std::int64_t pause_count, bool in_colour) {
  const char* put_away = "PLEASE PUT THIS PROGRAM SAFELY AWAY FOR THE NEXT USER.";
  const char* thanks = "THANK YOU!";
  clearAndFrame(con);
  if (in_colour) {
    con.highlight(10, 15, put_away, 7);
    con.highlight(15, 35, thanks, 3);
  } else {
    con.line(10, 15, put_away);
    con.line(15, 35, thanks);
  }
  con.pause(pause_count);
  con.clear();
}

}  // namespace

bool afterRecalculation(const Common& common) {
  return common.recalculation_choice != RecalculationChoice::Unset;
}

void recalculateOrStop(Console& con, const Ending& ending) {
  const std::string k = askRecalculateOrStop(con, ending.mono_text);
  if (k == "R") {
    // Both flags must stand before chainTo, which does not return.
    con.common().pass_flag = PassFlag::Recalculation;
    con.common().back_from_help = BackFromHelp::Ordinary;
    chainTo(con, ending.from, "TX_METEO");
  }
  // With colour_stop_only_after_s set, a colour screen gives "S" the coloured page and "X" the
  // plain one.
  const bool coloured = con.colour() && (k == "S" || !ending.colour_stop_only_after_s);
  stopPage(con, ending.stop_pause_count, coloured);
}

}  // namespace tx
