// The meteorological information form for the Emergency Director.
#pragma once

#include "common/console.h"
#include "meteo/stability.h"

namespace tx {

// Prints the form, ending with a form feed. The caller prints only when a printer is there.
void printMeteorologicalForm(Console& con, StabilityMethod method);

}  // namespace tx
