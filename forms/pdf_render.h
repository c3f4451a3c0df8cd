// The forms as a PDF: one sheet per form feed, 10 characters per inch, 6 lines per inch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/escp_stream.h"
#include "forms/forms_error.h"

namespace tx::forms {

enum class Paper { Letter, A4 };

struct PdfOptions {
  Paper paper = Paper::Letter;
  bool black = false;  // every colour printed black
  // Stamped in the top and bottom margins of every sheet (UTF-8), for example
  // "EXERCISE — THIS IS A DRILL"; empty: no stamp.
  std::string drill_text;
};

struct SheetSize {
  double width_pt = 0;
  double height_pt = 0;
};

SheetSize sheetSize(Paper paper);

// Lines that fit on one sheet; a longer page goes on over the next sheet.
int linesPerSheet(Paper paper);

// A PDF written a page at a time: each page's sheets go to `output` as they are done, so
// that the document is never held whole. Throws FormsError when the print font is
// missing, or when `output` throws (its error is passed on).
class PdfWriter {
 public:
  using Output = std::function<void(std::string_view bytes)>;
  PdfWriter(const PdfOptions& options, Output output);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void addPage(const FormPage& page);
  // Ends the document; nothing may be added after it.
  void finish();

 private:
  class Document;
  std::unique_ptr<Document> document_;
};

// The PDF file's bytes. Throws FormsError when the print font is missing.
std::string renderPdf(const PrinterStream& stream, const PdfOptions& options);

// Code page 437 bytes (1 to 255) whose character the print font has no glyph for.
std::vector<std::uint8_t> glyphsMissingFromFont();

}  // namespace tx::forms
