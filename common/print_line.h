// One line of a printed form: texts at tab columns, ESC/P control bytes, formatted numbers.
#pragma once

#include <string>
#include <string_view>

namespace tx {

// Control bytes take no column: a tab counts the print head's columns, that is only the
// characters that print.
class PrintLine {
 public:
  // Spaces up to column `col` (from 1); past it, the line is ended and the tab is taken on
  // the next line, as the era's BASIC did.
  PrintLine& tab(int col);
  // Printing text, UTF-8 in source, sent as code page 437.
  PrintLine& text(std::string_view utf8);
  // ESC "r" n: select print colour n (0 black).
  PrintLine& colour(int n);
  // Character 14: the rest of the line prints double-width.
  PrintLine& doubleWidth();
  // Control bytes sent as they are, taking no column (ESC "S0" and the like).
  PrintLine& control(std::string_view bytes);
  // Printing code page 437 bytes as they are.
  PrintLine& raw(std::string_view cp437);

  const std::string& bytes() const { return bytes_; }
  int column() const { return col_; }

 private:
  std::string bytes_;
  int col_ = 1;
};

}  // namespace tx
