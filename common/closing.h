// The end of a projection, shared by the programs that can end it: the recalculate-or-stop
// question and the stop page.
#pragma once

#include <cstdint>
#include <string>

#include "common/console.h"

namespace tx {

// "Press `R' to recalculate, `S' to stop." in the frame (the letters in colour 7 in colour
// mode; `mono_text` is the monochrome line) and one key, returned as read.
std::string askRecalculateOrStop(Console& con,
                                 const char* mono_text = "Press `R' to recalculate, `S' to stop.");

// The recalculation: pass flag "2", an ordinary hand-over to TX_METEO from `from`.
[[noreturn]] void startRecalculation(Console& con, const char* from);

// The stop page in the frame, shown for `pause_count`, then the screen cleared.
void stopPage(Console& con, std::int64_t pause_count, bool in_colour);

}  // namespace tx
