// A typed number on a framed question screen.
#pragma once

#include <string>
#include <utility>

#include "common/console.h"

namespace tx {

// A range entry whose refused value is blanked from the end of its prompt to the inside of
// the frame, so that no digit of it stays beside the next value typed.
inline RangeEntry framedEntry(int row, int col, std::string prompt, float low, float high,
                              Refusal refusal) {
  const int typed_col = col + static_cast<int>(prompt.size());
  return RangeEntry{.row = row,
                    .col = col,
                    .prompt = std::move(prompt),
                    .low = low,
                    .high = high,
                    .refusal = std::move(refusal),
                    .erase_row = row,
                    .erase_col = typed_col,
                    .erase_width = 78 - typed_col};
}

}  // namespace tx
