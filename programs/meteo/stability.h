// Stability classes A to G from the tower readings and their labels: pure functions, no
// screen.
#pragma once

#include <string>

namespace tx {

// How a stability class was found; the summary and the form show "N/A" for the values of
// the methods not used.
enum class StabilityMethod { None, TitleSelection, TemperatureDifference, StandardDeviation };

// The method each level's class came from: the method menu's choice for both, until a
// correction finds one level's class anew through a temperature difference or a standard
// deviation, which then is the method shown for that level.
struct ClassSources {
  StabilityMethod ground = StabilityMethod::None;
  StabilityMethod elevated = StabilityMethod::None;
};

// The label of class `letter` ("A" to "G") as the common block carries it, for example
// " A/EXTREMELY UNSTABLE".
std::string classLabel(char letter);

// The elevated class from the temperature difference 100 m - 10 m; each bound belongs to
// the class on its left.
std::string classFromDeltaT100(float delta_t_100m);
// The ground class from the temperature difference 50 m - 10 m; class C has a label of its
// own, "   C/SLIGHTY UNSTABLE".
std::string classFromDeltaT50(float delta_t_50m);
// A class from the standard deviation of the wind direction (either level); each bound
// belongs to the class above it.
std::string classFromSigma(float sigma_deg);

}  // namespace tx
