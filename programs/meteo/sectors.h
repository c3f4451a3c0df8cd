// Wind directions: where the wind blows to, and the compass sector the plume travels into.
#pragma once

#include <string>

namespace tx {

// The direction the wind blows to from the one it comes from (0 to 360 degrees): 0 and 360
// give 180, 180 gives 360.
float windTo(float from_deg);

// The compass sector ("N", "NNE", ... "NNW") of a "to" direction of 0 to 360 degrees; each
// sector excludes its lower bound and includes its upper one.
std::string affectedSector(float to_deg);

}  // namespace tx
