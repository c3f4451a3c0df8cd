// Range entries of TX_FIELD: a refused value goes as typed, with no erase place beside it.
#include <utility>

#include "field/field_screens.h"

namespace tx {

RangeEntry fieldRangeEntry(int row, int col, std::string prompt, float low, float high,
                           Refusal refusal) {
  return RangeEntry{row, col, std::move(prompt), low, high, std::move(refusal), row, col, 0};
}

}  // namespace tx
