// The end of a projection, shared by the programs that can end it (TX_PROJ, TX_OFFAX and
// TX_TRACK): the recalculate-or-stop question, the hand-over to TX_METEO and the stop page.
#pragma once

#include <cstdint>

#include "common/console.h"
#include "common/programs.h"

namespace tx {

// A recalculation choice ("1" to "4") stands: the program was started again by TX_METEO's
// recalculation menu.
bool afterRecalculation(const Common& common);

// How one program ends a projection.
struct Ending {
  ProgramName from;               // the program's own name
  std::int64_t stop_pause_count;  // how long the stop page stays
  const char* mono_text = "Press `R' to recalculate, `S' to stop.";
  bool colour_stop_only_after_s = false;  // in colour, only "S" gets the coloured stop page
};

// "Press `R' to recalculate, `S' to stop." in the frame (the letters in colour 7 in colour
// mode; `mono_text` in monochrome) and one key. "R" hands over to TX_METEO with pass flag
// "2" and never returns; any other key shows the stop page, then the screen is cleared.
void recalculateOrStop(Console& con, const Ending& ending);

}  // namespace tx
