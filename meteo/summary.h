// The meteorological summary, its question, and the correction menu.
#pragma once

#include "common/console.h"
#include "meteo/stability.h"

namespace tx {

// Shows everything entered, ground on the left and elevated on the right, and asks whether
// it is correct: true for "Y", false for "N".
bool summaryIsCorrect(Console& con, StabilityMethod method);

// The menu of the eight entered values; the chosen one is entered again.
void correctOneValue(Console& con);

}  // namespace tx
