// The set-up dialogue of TX_START: welcome, date and time, operational notes, monitor type,
// printer and the closing box. Its answers go to the common block.
#pragma once

#include "common/console.h"

namespace tx {

void runSetupDialogue(Console& con);

// Its steps, in the order the dialogue runs them.
void welcome(Console& con);
// "Y" or "y" keeps the clock; "N" or "n" takes a new date and time.
void confirmDateAndTime(Console& con);
void operationalNotes(Console& con);
void askMonitorType(Console& con);
void askPrinter(Console& con);
void closingBox(Console& con);

}  // namespace tx
