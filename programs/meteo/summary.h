// The meteorological summary, its question, and the correction menu.
#pragma once

#include "common/console.h"
#include "programs/meteo/stability.h"

namespace tx {

// Shows everything entered, ground on the left and elevated on the right, and asks whether
// it is correct: true for "Y", false for "N". Each side shows the values of the method its
// class came from.
bool summaryIsCorrect(Console& con, const ClassSources& sources);

// The menu of the eight entered values; the chosen one is entered again. A temperature
// difference or standard deviation entered here finds its level's class, and that method
// becomes the level's source.
void correctOneValue(Console& con, ClassSources& sources);

}  // namespace tx
