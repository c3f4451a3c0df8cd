// Starting another program: the drive configuration code decides the name ("B:" or plain)
// and whether the operator must change disks first.
#pragma once

#include <string_view>

#include "common/console.h"

namespace tx {

enum class Disk { Main, Second };
// Disk 1 (main): TX_START, TX_METEO, TX_GUIDE; disk 2: the five others.
Disk diskOf(std::string_view program);

// Starts `target` from the program `from` by the drive-code table, with the disk-change
// prompt where the table asks for one. With an unknown code, where the start depends on
// it, the space-bar wait is shown and the program ends. Never returns.
[[noreturn]] void chainTo(Console& con, std::string_view from, std::string_view target);

// The usual help: soft key 1 "HELP", and F1 sets the return-program name to `self` and
// takes the chain step to TX_GUIDE.
void offerHelpFrom(Console& con, std::string self);

// Starts the program file `name` ("TX_PROJ" or "B:TX_PROJ"). A file that is not on its
// drive is run-time error 53 for the handler, which retries after a key. Never returns.
[[noreturn]] void startProgram(Console& con, std::string_view name);

// The disk-change prompt: the screen cleared, `prompt` at (6, 20), the space-bar line at
// (8, 20), and only the space bar goes on. An empty prompt writes no prompt line.
void diskPrompt(Console& con, std::string_view prompt);

}  // namespace tx
