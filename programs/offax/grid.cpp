// The off-centerline dose grid.
#include "programs/offax/grid.h"

#include <cfloat>
#include <cmath>

namespace tx {

namespace {

// Horizontal spread of the plume at each distance, the same for every weather class.
constexpr std::array<float, kDistances> kSigmaMetres = {105.0f, 325.0f, 600.0f, 1250.0f, 2200.0f};

// The offsets of kOffsetMiles in metres, as the computation takes them.
constexpr std::array<float, kOffsets> kOffsetMetres = {402.25f, 804.5f,  1207.0f, 1609.0f,
                                                       2011.0f, 2414.0f, 2816.0f, 3218.0f,
                                                       3620.0f, 4023.0f, 4425.0f, 4827.0f};

// A single-precision result too small to hold is zero, as the era's arithmetic gave it.
float flushTiny(float v) {
  return std::fabs(v) < FLT_MIN ? 0.0f : v;
}

}  // namespace

int gridRow(float offset_miles) {
  for (int i = 0; i < kOffsets; ++i) {
    if (kOffsetMiles[i] == offset_miles) {
      return i + 1;
    }
  }
  return 0;
}

DoseGrid computeGrid(const std::array<float, 10>& projected_doses_mrem, GridKind kind) {
  const int pick = kind == GridKind::WholeBody ? 0 : 1;
  DoseGrid grid{};
  for (int x = 0; x < kDistances; ++x) {
    const float dose = projected_doses_mrem[2 * x + pick];
    grid[0][x] = dose;
    for (int y = 0; y < kOffsets; ++y) {
      const float k = kOffsetMetres[y] / kSigmaMetres[x];
      const float k_squared = k * k;
      const float exponent = k_squared * -0.5f;
      // The base is the constant 2.7183, not e.
      const float factor = flushTiny(std::pow(2.7183f, exponent));
      grid[y + 1][x] = flushTiny(factor * dose);
    }
  }
  return grid;
}

}  // namespace tx
