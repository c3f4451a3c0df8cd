// The three hardcopies of the plume display: the first one with its heading, the ones the
// operator asks for with F3, and the final one with its closing lines.
#pragma once

#include "common/console.h"
#include "programs/track/display.h"

namespace tx {

void firstHardcopy(Console& con, PlumeDisplay& display);
void askedHardcopy(Console& con, PlumeDisplay& display);
void finalHardcopy(Console& con, PlumeDisplay& display);

}  // namespace tx
