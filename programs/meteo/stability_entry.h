// The stability class screens: the method menu, the temperature differences, the standard
// deviations and the title selection.
#pragma once

#include "common/console.h"
#include "programs/meteo/stability.h"

namespace tx {

// The method menu, then the screens of the chosen method; returns the method.
StabilityMethod determineStability(Console& con);

// One reading each, stored with the class that follows from it.
void enterDeltaT100(Console& con);  // elevated class
void enterDeltaT50(Console& con);   // ground class
void enterSigma100(Console& con);   // elevated class
void enterSigma10(Console& con);    // ground class

}  // namespace tx
