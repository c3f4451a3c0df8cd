// The downwind distances of every projection and the built-in dispersion tables, by
// stability class and distance.
#pragma once

#include <array>

namespace tx {

// Downwind distances, always in this order (index 0 to 4): 0.3, 1, 2, 5, 10 miles.
constexpr int kDistances = 5;
constexpr std::array<float, kDistances> kDistanceMiles = {0.3f, 1.0f, 2.0f, 5.0f, 10.0f};

// Stability class A to G (row) by distance (column).
using DispersionTable = std::array<std::array<float, kDistances>, 7>;

// The built-in dispersion tables, by class row and distance column.
const DispersionTable& groundDispersionTable();
const DispersionTable& elevatedDispersionTable();

}  // namespace tx
