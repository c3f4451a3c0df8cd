// The off-centerline dose grid: the projected doses spread to the sides of the plume.
#pragma once

#include <array>

#include "common/common_block.h"

namespace tx {

enum class GridKind { WholeBody, ChildThyroid };

// Crosswind offsets of the grid, row 1 to 12 (row 0 is the centerline).
constexpr int kOffsets = 12;
constexpr std::array<float, kOffsets> kOffsetMiles = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f,
                                                      1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f};

// Doses in mrem: row 0 the centerline, row i the offset kOffsetMiles[i - 1], by distance.
using DoseGrid = std::array<std::array<float, kDistances>, kOffsets + 1>;

// The grid row of an offset in miles (0 for the centerline).
int gridRow(float offset_miles);

// The grid for one dose kind from the projected doses of the common block (whole body and
// child thyroid interleaved by distance).
DoseGrid computeGrid(const std::array<float, 10>& projected_doses_mrem, GridKind kind);

}  // namespace tx
