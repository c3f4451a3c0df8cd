// The 25 x 80 text screen: code page 437 cells with attributes, a cursor and the write rules.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tx {

constexpr int kRows = 25;
constexpr int kCols = 80;
// Row 25 holds the soft-key labels; text writes and scrolling use rows 1 to 24.
constexpr int kTextRows = 24;

// A colour attribute. -1 means the terminal's own default (monochrome never sets one);
// 0 to 15 are the CGA colour numbers, 16 to 31 the same colours blinking.
struct Attr {
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  bool operator==(const Attr&) const = default;
};

// A set of rows: bit r - 1 for row r.
using RowSet = std::bitset<kRows>;

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();
  Screen(const Screen&) = default;
  // A screen put back whole (a saved screen restored) counts as written on every row.
  Screen& operator=(const Screen& other);

  // Erases rows 1 to 24 in the current colours and puts the cursor at row 1, column 1.
  void clear();
  // Rows and columns count from 1.
  void locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_; }

  // Writes code page 437 bytes at the cursor, wrapping at column 80. With `end_line`
  // the cursor then goes to column 1 of the next row (staying on row 24 at the bottom).
  void write(std::string_view cp437, bool end_line);
  void endLine();

  void setAttr(Attr a) { attr_ = a; }
  Attr attr() const { return attr_; }
  void setBorder(int colour) { border_ = colour; }
  int border() const { return border_; }

  // Row 25: the ten soft-key labels, as the function-key line of the era's BASIC showed them.
  void setSoftKeys(const std::array<std::string, 10>& labels);

  const Cell& cell(int row, int col) const { return cells_[row - 1][col - 1]; }
  void setCell(int row, int col, Cell c) {
    cells_[row - 1][col - 1] = c;
    dirty_rows_.set(row - 1);
  }

  // The rows written since the last call, for the terminal to compare with what it shows.
  RowSet takeDirtyRows() { return std::exchange(dirty_rows_, RowSet{}); }

  // `n` characters from (row, col) as UTF-8 (n clipped at the end of the row).
  std::string text(int row, int col, int n) const;
  // One whole row as UTF-8, trailing blanks removed.
  std::string line(int row) const;
  // The 25 rows as UTF-8 lines, trailing blanks trimmed, joined by '\n'.
  std::string dump() const;
  // The 25 rows of 80 characters as code page 437 bytes (what print screen sends).
  std::string rowBytes(int row) const;

  // Counts every cell write since the last call; lets tests prove a step draws little.
  long takeWriteCount();
  // Writes whose printing characters ran past the end of their row, places outside the
  // screen, and texts on row 25, which only the soft-key labels may use: a text too long
  // for its place or in the wrong one. The first one is described for a report.
  long overflows() const { return overflows_; }
  const std::string& firstOverflow() const { return first_overflow_; }

 private:
  void put(std::uint8_t ch);
  void noteOverflow(std::string what);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  RowSet dirty_rows_;
  int row_ = 1;
  int col_ = 1;
  Attr attr_;
  int border_ = -1;
  long writes_ = 0;
  long overflows_ = 0;
  std::string first_overflow_;
};

}  // namespace tx
