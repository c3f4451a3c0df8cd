// Form line building.
#include "common/print_line.h"

#include "platform/core/cp437.h"

namespace tx {

PrintLine& PrintLine::tab(int col) {
  // From column 10, tab(5) gives CR LF and four spaces; a tab to the current column adds nothing.
  if (col_ > col) {
    bytes_ += "\r\n";
    col_ = 1;
  }
  while (col_ < col) {
    bytes_ += ' ';
    ++col_;
  }
  return *this;
}

PrintLine& PrintLine::text(std::string_view utf8) {
  return raw(toCp437(utf8));
}

PrintLine& PrintLine::raw(std::string_view cp437) {
  bytes_ += cp437;
  // One code page 437 byte is one column, so the count is taken after conversion, not from the
  // UTF-8 length.
  col_ += static_cast<int>(cp437.size());
  return *this;
}

PrintLine& PrintLine::colour(int n) {
  bytes_ += '\x1b';
  bytes_ += 'r';
  // The number goes out as a single byte of that value, not as a digit.
  bytes_ += static_cast<char>(n);
  return *this;
}

PrintLine& PrintLine::doubleWidth() {
  bytes_ += '\x0e';
  return *this;
}

PrintLine& PrintLine::control(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

}  // namespace tx
