// The line picture of a nuclear power plant and the naming of its parts, the opening of the
// accident sequence.
#pragma once

#include "common/console.h"

namespace tx {

// Clears the screen and draws the plant on its ground.
void drawPlantPicture(Console& con);

// Names the cooling tower, turbine building, containment and stack one after the other,
// takes the names away again and retitles the picture for the accident sequence.
void nameThePlantParts(Console& con);

}  // namespace tx
