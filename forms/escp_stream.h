// The ESC/P printer stream of the forms, read into pages of lines of styled cells.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/forms_error.h"

namespace tx::forms {

enum class Script : std::uint8_t { Normal, Super, Sub };

// ESC/P print colours (ESC "r" n).
enum PrintColour : std::uint8_t {
  kBlack = 0,
  kMagenta = 1,
  kCyan = 2,
  kViolet = 3,
  kYellow = 4,
  kRed = 5,
  kGreen = 6,
};

// One printer column of a line.
struct Cell {
  std::uint8_t ch = ' ';  // code page 437 byte
  bool double_width = false;
  bool covered = false;  // the right half of a double-width character one column to the left
  std::uint8_t colour = kBlack;
  Script script = Script::Normal;
};

// One cell per printer column, from column 1; a line is as long as its last printed column.
using FormLine = std::vector<Cell>;

struct FormPage {
  std::vector<FormLine> lines;
};

// The longest line a printer prints (a wide-carriage printer at 10 characters per inch);
// a tab stops there and characters past it are left out.
constexpr std::size_t kLineColumns = 136;

// A page with more lines than this (no form feed in a whole box of paper) goes on as the
// next page, so that a page always fits in memory.
constexpr std::size_t kMostLinesPerPage = 1000;

// The most pages one run reads; a stream with more is not read on (a megabyte of form
// feeds would be a million sheets).
constexpr long kMostPagesPerRun = 2000;

struct TooManyPages : FormsError {
  TooManyPages();
};

struct PrinterStream {
  std::vector<FormPage> pages;    // one per form feed, and the rest after the last one
  long unknown_bytes = 0;         // bytes skipped because they mean nothing known here
  long unprinted_characters = 0;  // characters past the end of the line, left out
};

// Reads a printer stream a piece at a time, handing over each page as it ends: text (code
// page 437), CR, LF, TAB (to the next multiple of 8), FF (ends a page), SO (the rest of the
// line double width, until LF or DC4), DC4, and ESC "@" (reset), ESC "r" n (colour),
// ESC "S" n (superscript / subscript), ESC "T", ESC "W" n (double width on / off).
// Anything else, truncated sequences included, is skipped and counted. What follows the
// last form feed is a page only if it prints. A sequence may be split between pieces.
// Throws TooManyPages instead of handing over a page past kMostPagesPerRun.
class PrinterStreamReader {
 public:
  using PageHandler = std::function<void(FormPage&& page)>;
  explicit PrinterStreamReader(PageHandler on_page);
  ~PrinterStreamReader();
  PrinterStreamReader(const PrinterStreamReader&) = delete;
  PrinterStreamReader& operator=(const PrinterStreamReader&) = delete;

  void read(std::string_view bytes);
  // The end of the stream: a sequence cut short is counted, the last page handed over.
  void finish();

  long unknownBytes() const;
  long unprintedCharacters() const;
  // The bytes read so far; while a page is handed over, up to the byte that ended it.
  std::uint64_t bytesRead() const;

 private:
  class Interpreter;
  std::unique_ptr<Interpreter> interpreter_;
};

// A whole stream read at once (throws TooManyPages as the reader does).
PrinterStream readPrinterStream(std::string_view bytes);

// Whether any character of the page prints (not only blanks and empty lines).
bool printsAnything(const FormPage& page);

// The characters of a line as code page 437 bytes, one per printed character (double
// width not spread out); for finding titles and dates.
std::string plainText(const FormLine& line);

}  // namespace tx::forms
