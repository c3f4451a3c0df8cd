// The changed cells between the screen model and what the terminal shows.
#include "platform/core/screen_changes.h"

namespace tx {

// Brings a private copy of the shown cells up to date and returns what had to change. Newly
// written rows join the pending ones, and a row leaves that set only when it is compared, so rows
// beyond the window wait their turn.
std::vector<CellChange> ShownScreen::takeChanges(const Screen& screen, RowSet written_rows,
                                                 int rows) {
  pending_rows_ |= written_rows;
  std::vector<CellChange> changes;
  for (int row = 1; row <= rows; ++row) {
    const bool unknown = unknown_rows_.test(row - 1);
    if (!unknown && !pending_rows_.test(row - 1)) {
      continue;
    }
    unknown_rows_.reset(row - 1);
    pending_rows_.reset(row - 1);
    auto& shown = cells_[row - 1];
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      // In an unknown row the copy proves nothing, so even equal cells are sent.
      if (unknown || cell != shown[col - 1]) {
        shown[col - 1] = cell;
        changes.push_back({row, col, cell});
      }
    }
  }
  return changes;
}

}  // namespace tx
