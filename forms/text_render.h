// The forms as plain UTF-8 text, for a terminal or a mail.
#pragma once

#include <string>

#include "forms/escp_stream.h"

namespace tx::forms {

// One text line per printer line, trailing blanks dropped; double-width characters are
// spread out with a blank after each; colour is left out; a superscript "o" is the
// degree sign it stands for. Each page ends with a form feed character, as pdftotext
// writes pages.
std::string renderText(const PrinterStream& stream);

// The text of one page (its lines, each ended by a newline).
std::string pageText(const FormPage& page);

}  // namespace tx::forms
