// The help menu: eight topics, and the way back to the program that asked for help.
#pragma once

#include "common/console.h"

namespace tx {

// Clears the screen and draws the menu in its frame, with the menu music.
void drawHelpMenu(Console& con);

// Shows the menu and the topics chosen from it until the operator presses the space bar,
// then starts the program named in the return-program name again. Never returns.
[[noreturn]] void runHelpMenu(Console& con);

// Back to the caller with the back-from-help flag "Y", by the drive-code table. Never
// returns.
[[noreturn]] void returnFromHelp(Console& con);

}  // namespace tx
