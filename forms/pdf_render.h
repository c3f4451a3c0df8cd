// The forms as a PDF: one sheet per form feed, 10 characters per inch, 6 lines per inch.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/escp_stream.h"

namespace tx::forms {

enum class Paper { Letter, A4 };

struct PdfOptions {
  Paper paper = Paper::Letter;
  bool black = false;  // every colour printed black
};

struct SheetSize {
  double width_pt = 0;
  double height_pt = 0;
};

SheetSize sheetSize(Paper paper);

// Lines that fit on one sheet; a longer page goes on over the next sheet.
int linesPerSheet(Paper paper);

// A font, a PDF or a file that cannot be made.
struct FormsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The PDF file's bytes. Throws FormsError when the print font is missing.
std::string renderPdf(const PrinterStream& stream, const PdfOptions& options);

// Code page 437 bytes (1 to 255) whose character the print font has no glyph for.
std::vector<std::uint8_t> glyphsMissingFromFont();

}  // namespace tx::forms
