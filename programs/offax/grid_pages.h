// The off-centerline grid on the screen (half-mile rows) and on the printed form
// (quarter-mile lines).
#pragma once

#include "common/console.h"
#include "programs/offax/grid.h"

namespace tx {

// Draws the 13-row grid screen and waits for a key.
void showGrid(Console& con, const DoseGrid& grid, GridKind kind);

// Prints the 25-line grid form.
void printGrid(Console& con, const DoseGrid& grid, GridKind kind);

// The five values of a grid row as the screen and the form write them.
std::string gridValues(const DoseGrid& grid, float offset_miles);

}  // namespace tx
