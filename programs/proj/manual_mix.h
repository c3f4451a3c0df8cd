// The manual isotopic mix: thirteen nuclide concentrations typed on one screen.
#pragma once

#include "common/console.h"
#include "dose/dose_model.h"

namespace tx {

// Shows the screen, takes the thirteen entries in order, forms the sums and, with a
// printer, sends a copy of the screen followed by a form feed.
dose::IsotopicSums enterManualMix(Console& con);

}  // namespace tx
