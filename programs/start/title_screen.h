// The title screen of TX_START, in colour or monochrome by the colour flag, and the wait
// for a key that ends the start-up.
#pragma once

#include "common/console.h"

namespace tx {

void showTitleScreen(Console& con);

}  // namespace tx
