// The screens of TX_BASIS: plant type, the two accident menus, the accident screen.
#pragma once

#include "common/console.h"
#include "programs/basis/accident_table.h"

namespace tx {

// The plant-type screen; returns 'P' (pressurized water) or 'B' (boiling water).
char askPlantType(Console& con);

// The accident menu of the design; the accepted key is stored as the accident number at
// once. Returns the chosen accident.
const Accident& askAccident(Console& con, char design);

// The accident's default concentrations; the release data go into the common block while
// the screen is shown, then any key (a function key too) ends the wait.
void showAccident(Console& con, const Accident& accident);

}  // namespace tx
