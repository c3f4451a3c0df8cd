// Starting another program: the drive configuration code decides the name ("B:" or plain)
// and whether the operator must change disks first.
#pragma once

#include <string_view>

#include "common/common_block.h"
#include "common/console.h"
#include "common/programs.h"

namespace tx {

// Starts `target` from the program `from` by the drive-code table, with the disk-change
// prompt where the table asks for one. With an unknown code, where the start depends on
// it, the space-bar wait is shown and the program ends. A name that is no program of the
// system stops the run as a program that is not built in. Never returns.
[[noreturn]] void chainTo(Console& con, ProgramName from, ProgramName target);

// Starts `target` on its own drive with no disk prompt: "B:" for a disk-2 program with
// drive code "2", the plain name otherwise (the disk the caller runs from is in already).
[[noreturn]] void startOnItsDrive(Console& con, ProgramName target);

// Whether the drive configuration code is one the chain step knows ("1", "2" or "3").
bool knownDriveCode(const Common& common);

// The usual help: soft key 1 "HELP", and F1 sets the return-program name to `self` and
// takes the chain step to TX_GUIDE.
void offerHelpFrom(Console& con, ProgramName self);

// Starts the program file `name` ("TX_PROJ" or "B:TX_PROJ"). A file that is not on its
// drive is run-time error 53 for the handler, which retries after a key. Never returns.
[[noreturn]] void startProgram(Console& con, std::string_view name);

// The disk-change prompt: the screen cleared, `prompt` at (6, 20), the space-bar line at
// (8, 20), and only the space bar goes on. An empty prompt writes no prompt line.
void diskPrompt(Console& con, std::string_view prompt);

}  // namespace tx
