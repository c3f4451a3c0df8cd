// The text screen model.
#include "platform/core/screen.h"

#include <algorithm>

#include "platform/core/cp437.h"

namespace tx {

// Keeps a grid of character cells and a cursor counted from 1, with text on rows 1 to 24 and the
// key labels on row 25. Text goes through write to put, which stamps the current attribute, marks
// the row dirty and counts the cell; marks and count pile up until they are taken. Text that does
// not fit is still drawn, and is also counted as an overflow.
Screen::Screen() {
  clear();
}

Screen& Screen::operator=(const Screen& other) {
  cells_ = other.cells_;
  row_ = other.row_;
  col_ = other.col_;
  attr_ = other.attr_;
  border_ = other.border_;
  writes_ = other.writes_;
  overflows_ = other.overflows_;
  first_overflow_ = other.first_overflow_;
  // The other screen's own marks are not copied: they tell what changed there, not where its cells
  // differ from the ones replaced here.
  dirty_rows_.set();
  return *this;
}

void Screen::clear() {
  for (int r = 0; r < kTextRows; ++r) {
    for (auto& c : cells_[r]) {
      c = Cell{' ', attr_};
    }
    dirty_rows_.set(r);
  }
  row_ = 1;
  col_ = 1;
  writes_ += kTextRows * kCols;
}

void Screen::noteOverflow(std::string what) {
  if (overflows_++ == 0) {
    first_overflow_ = std::move(what);
  }
}

void Screen::locate(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) {
    noteOverflow("place (" + std::to_string(row) + ", " + std::to_string(col) + ")");
  }
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::put(std::uint8_t ch) {
  // The wrap waits for the next character: after column 80 is filled col_ rests at 81, so a full
  // row followed by endLine moves down one row, not two. On row 24 the text starts over at column
  // 1 of the same row.
  if (col_ > kCols) {
    col_ = 1;
    if (row_ < kTextRows) {
      ++row_;
    }
  }
  cells_[row_ - 1][col_ - 1] = Cell{ch, attr_};
  dirty_rows_.set(row_ - 1);
  ++writes_;
  ++col_;
}

void Screen::write(std::string_view cp437, bool end_line) {
  const int start_row = row_, start_col = col_;
  if (start_row == kRows && !cp437.empty()) {
    // Row 25 is the soft-key labels' own: a window of 24 rows leaves it out.
    noteOverflow("\"" + cp437ToUtf8(cp437) + "\" on row 25, the soft-key labels' row");
  }
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    // "AB" at column 80 puts A there and leaves col_ at 81, so B is noted before put wraps it. A
    // blank at 81 wraps unnoted.
    if (col_ > kCols && cp437[i] != ' ') {
      noteOverflow("\"" + cp437ToUtf8(cp437) + "\" at (" + std::to_string(start_row) + ", " +
                   std::to_string(start_col) + ")");
    }
    put(static_cast<std::uint8_t>(cp437[i]));
  }
  if (end_line) {
    endLine();
  }
}

void Screen::endLine() {
  col_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  }
}

void Screen::setSoftKeys(const std::array<std::string, 10>& labels) {
  auto& row = cells_[kRows - 1];
  for (auto& c : row) {
    c = Cell{};
  }
  for (int k = 0; k < 10; ++k) {
    // Each key takes 8 cells: digit, six of label, one blank. For k = 9 the digit is (9 + 1) % 10
    // = 0 at index 72, the label fills 73 to 78 and 79 stays blank.
    int col = k * 8;
    row[col] = Cell{static_cast<std::uint8_t>('0' + (k + 1) % 10), Attr{}};
    // The label shows in reverse video (black on light grey), six characters wide.
    for (int i = 0; i < 6; ++i) {
      std::uint8_t ch = i < static_cast<int>(labels[k].size()) ? labels[k][i] : ' ';
      row[col + 1 + i] = Cell{ch, Attr{0, 7}};
    }
  }
  dirty_rows_.set(kRows - 1);
  writes_ += kCols;
}

std::string Screen::text(int row, int col, int n) const {
  std::string out;
  for (int c = col; c < col + n && c <= kCols; ++c) {
    out += cp437ToUtf8(cell(row, c).ch);
  }
  return out;
}

std::string Screen::line(int row) const {
  std::string s = text(row, 1, kCols);
  // Trimming bytes after the conversion is sound because no multi-byte UTF-8 character contains
  // the byte of a space.
  while (!s.empty() && s.back() == ' ') {
    s.pop_back();
  }
  return s;
}

std::string Screen::dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += line(r);
    if (r < kRows) {
      out += '\n';
    }
  }
  return out;
}

std::string Screen::rowBytes(int row) const {
  std::string out;
  for (int c = 1; c <= kCols; ++c) {
    out += static_cast<char>(cell(row, c).ch);
  }
  return out;
}

long Screen::takeWriteCount() {
  long n = writes_;
  writes_ = 0;
  return n;
}

}  // namespace tx
