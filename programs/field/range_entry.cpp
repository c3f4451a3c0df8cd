// Range entries of TX_FIELD: a refused value goes as typed, with no erase place beside it.
#include <utility>

#include "common/frame.h"
#include "programs/field/field_screens.h"

namespace tx {

// Builds and runs the numeric questions of the field dialogues. A refusal from exceedsRange goes
// into the entry built here, and askInRange draws the screen and runs that entry.
RangeEntry fieldRangeEntry(int row, int col, std::string prompt, const NumberBounds& bounds,
                           Refusal refusal) {
  return RangeEntry{.row = row,
                    .col = col,
                    .prompt = std::move(prompt),
                    .low = bounds.lowestAccepted(),
                    .high = bounds.high,
                    .refusal = std::move(refusal),
                    .erase_row = row,
                    .erase_col = col,
                    .erase_width = 0};
}

Refusal exceedsRange(int row, int col, std::int64_t pause, int erase) {
  // For example, exceedsRange(18, 20, 9700, 38) puts the message at row 18, column 20, and clears
  // it with 38 spaces.
  return Refusal{.row = row, .col = col, .pause = pause, .erase = erase, .text = kExceedsRange};
}

float askInRange(Console& con, const QuestionName& question,
                 std::initializer_list<ScreenLine> screen, const RangeEntry& entry) {
  // The frame must come first, since clearing later would wipe the question lines.
  clearAndFrame(con);
  con.lines(screen);
  return con.named(question).rangeEntry(entry);
}

}  // namespace tx
