// The result screen of a projection, elevated or ground, in monochrome and colour.
#pragma once

#include "common/console.h"
#include "dose/dose_model.h"

namespace tx {

// Draws the result table and its footer, waits for a key and, with a printer, prints the
// Emergency Director form.
void showResults(Console& con, dose::Height height, dose::Method method,
                 const dose::Projection& projection);

}  // namespace tx
