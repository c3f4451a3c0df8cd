// The meteorological information form for the Emergency Director.
#pragma once

#include "common/console.h"
#include "programs/meteo/stability.h"

namespace tx {

// Prints the form, ending with a form feed. The caller prints only when a printer is there.
// Each side shows the values of the method its class came from.
void printMeteorologicalForm(Console& con, const ClassSources& sources);

}  // namespace tx
