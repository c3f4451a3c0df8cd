// The outputs of the command-line tools (txreplay, txcase): a whole text written to a file
// or, for "-", to standard output.
#pragma once

#include <string>
#include <string_view>

namespace tx {

// Writes `text` to `path`, replacing the file only once the text is written whole (the
// file is left as it was otherwise); "-" is standard output. False when it could not be
// written whole.
bool writeOutput(const std::string& path, const std::string& text);

// `text` as a terminal may be shown it: every control character (C0, DEL and, in UTF-8,
// C1) and every byte that is not UTF-8 written as \xNN, so that a name read from a file
// can neither move the cursor nor forge a line of its own. A backslash stays as it is: a
// name the record already wrote escaped (record/name_text.h) is shown as written.
std::string terminalText(std::string_view text);

}  // namespace tx
