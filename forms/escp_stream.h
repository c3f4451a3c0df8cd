// The ESC/P printer stream of the forms, read into pages of lines of styled cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

struct PrinterStream {
  std::vector<FormPage> pages;  // one per form feed, and the rest after the last one
  long unknown_bytes = 0;       // bytes skipped because they mean nothing known here
};

// Reads a printer stream: text (code page 437), CR, LF, TAB (to the next multiple of 8),
// FF (ends a page), SO (the rest of the line double width, until LF or DC4), DC4, and
// ESC "@" (reset), ESC "r" n (colour), ESC "S" n (superscript / subscript), ESC "T",
// ESC "W" n (double width on / off). Anything else, truncated sequences included, is
// skipped and counted. What follows the last form feed is a page only if it prints.
PrinterStream readPrinterStream(std::string_view bytes);

// The characters of a line as code page 437 bytes, one per printed character (double
// width not spread out); for finding titles and dates.
std::string plainText(const FormLine& line);

}  // namespace tx::forms
