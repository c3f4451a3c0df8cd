// A typed number on a framed question screen.
#pragma once

#include <string>
#include <utility>

#include "common/accepted_answers.h"
#include "common/console.h"

namespace tx {

// A range entry whose refused value is blanked from the end of its prompt to the inside of
// the frame, so that no digit of it stays beside the next value typed.
inline RangeEntry framedEntry(int row, int col, std::string prompt, const NumberBounds& bounds,
                              Refusal refusal) {
  const int typed_col = col + static_cast<int>(prompt.size());
  return RangeEntry{.row = row,
                    .col = col,
                    .prompt = std::move(prompt),
                    .low = bounds.lowestAccepted(),
                    .high = bounds.high,
                    .refusal = std::move(refusal),
                    .erase_row = row,
                    .erase_col = typed_col,
                    .erase_width = 78 - typed_col};
}

}  // namespace tx
