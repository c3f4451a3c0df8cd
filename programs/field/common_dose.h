// The back-calculation with the meteorology of the common block.
#pragma once

#include <array>

#include "common/common_block.h"
#include "dose/back_calculation.h"

namespace tx {

// The release rate (Ci/s) from a dose rate measured `distance_miles` downwind, with the
// ground class and wind of the common block.
float sourceStrength(float dose_rate_mr_h, const Common& common, float distance_miles,
                     float mixture_dose_factor);

// The whole-body dose rates at the five distances with the class, table and wind of the
// release height in the common block.
std::array<float, kDistances> wholeBodyRates(const Common& common, dose::Height height,
                                             float source_strength_ci_s, float mixture_dose_factor);

}  // namespace tx
