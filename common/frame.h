// The single-line box that most question screens are drawn in: rows 2 to 21, columns 2 to
// 78.
#pragma once

#include "common/console.h"

namespace tx {

// Draws the frame on the screen as it stands: row 2 " ┌─…─┐", "│" at columns 2 and 78 on
// rows 3 to 20, row 21 "└─…─┘" from column 2.
void drawFrame(Console& con);

// Clears the screen, then draws the frame.
void clearAndFrame(Console& con);

}  // namespace tx
