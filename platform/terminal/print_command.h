// A print command run for one form: started directly (no shell), the form on its standard
// input, within a time limit, its last line of standard error kept as the reason of a fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/printer_io.h"

namespace tx {

struct PrintCommand {
  std::string program;            // the program file, as found when the setting was read
  std::vector<std::string> argv;  // argv[0] as the setting names the program
};

// The program file that `name` runs: a name with "/" as it stands, else the first
// executable regular file of that name along PATH. Nothing when there is none.
std::optional<std::string> findProgram(const std::string& name);

// Runs the command with `input` on its standard input and its standard output kept in
// `output` (up to 64 MB), or thrown away without it. It has `limit_ms` in all to take the
// input and end; past that it is ended, with whatever it started. Returns the empty text
// when it took the whole input and ended with status 0, else the reason ("lp ended with
// status 1: lp: No such queue"). An ending signal heard through `wake` ends the command and
// leaves by the exception of `wake.check`.
std::string runPrintCommand(const PrintCommand& command, std::string_view input, int limit_ms,
                            const PrinterWake& wake, std::string* output = nullptr);

// A time limit as the reasons say it: "10 s", "0.5 s".
std::string secondsText(int limit_ms);

}  // namespace tx
