// The outputs of the command-line tools (txreplay, txcase): a whole text written to a file
// or, for "-", to standard output.
#pragma once

#include <string>

namespace tx {

// Writes `text` to `path`, replacing the file only once the text is written whole (the
// file is left as it was otherwise); "-" is standard output. False when it could not be
// written whole.
bool writeOutput(const std::string& path, const std::string& text);

}  // namespace tx
