// The four wind screens: direction and speed at the 100 m and the 10 m level.
#pragma once

#include "common/console.h"

namespace tx {

// Each stores the typed value and what follows from it in the common block: a direction its
// "to" direction and both affected sectors, a speed its metres per second.
void enterWindDirection100m(Console& con);
void enterWindDirection10m(Console& con);
void enterWindSpeed100m(Console& con);
void enterWindSpeed10m(Console& con);

}  // namespace tx
