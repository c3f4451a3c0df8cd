// The display and keys of a terminal on ncursesw: the only code that uses curses.
#pragma once

#include <memory>
#include <optional>

#include "platform/terminal/display_keys.h"
#include "platform/terminal/terminal_signals.h"

namespace tx {

// Takes over the terminal (`ends`, or standard input and output) and tells `signals` how
// to give it back from a signal handler; the part's end gives it back. Throws
// std::runtime_error for a terminal it cannot use.
// Throws std::runtime_error, with the message opening the display would give, when standard
// input and output are no terminal it can take over: no terminal at all, a terminal type
// that is not known, or one that cannot place the cursor. The terminal is left as it is.
void requireUsableTerminal();

std::unique_ptr<DisplayAndKeys> openCursesDisplay(const std::optional<TerminalEnds>& ends,
                                                  TerminalSignals& signals);

}  // namespace tx
