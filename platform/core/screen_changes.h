// What a terminal shows of the screen model, and the changed cells that bring it up to date.
#pragma once

#include <array>
#include <vector>

#include "platform/core/screen.h"

namespace tx {

// One cell for the terminal to draw; rows and columns count from 1.
struct CellChange {
  int row;
  int col;
  Cell cell;
  bool operator==(const CellChange&) const = default;
};

class ShownScreen {
 public:
  // Nothing of what the terminal shows is known any more (a new or resized window): the
  // next changes hold every cell of the rows shown.
  void forget() { unknown_rows_.set(); }

  // The cells of the first `rows` rows of `screen` that differ from what is shown, row by
  // row and left to right; what is shown becomes them. Only the rows written since the
  // last call (`written_rows`, the screen's dirty rows) are compared. Rows past `rows`
  // (row 25 in a window of 24 rows) are kept for when the window shows them.
  std::vector<CellChange> takeChanges(const Screen& screen, RowSet written_rows, int rows);

 private:
  std::array<std::array<Cell, kCols>, kRows> cells_{};
  RowSet pending_rows_;
  RowSet unknown_rows_ = RowSet{}.set();
};

}  // namespace tx
