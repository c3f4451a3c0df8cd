// The recalculation menu: where a recalculation begins.
#pragma once

#include "common/console.h"

namespace tx {

// Asks where the recalculation begins and stores the choice (with the field monitoring flag
// and field release type it implies). True when the meteorology is to be entered again,
// false when the projection goes on with the meteorology of the last run.
bool recalculationMenu(Console& con);

}  // namespace tx
