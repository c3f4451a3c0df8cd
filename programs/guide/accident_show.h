// Help topic 8: the power plant picture and the self-running accident sequence.
#pragma once

#include "common/console.h"

namespace tx {

// Runs the whole show, from the picture to THE END. It reads no keys and cannot be
// interrupted; keys typed meanwhile are thrown away at its end.
void showAccidentSequence(Console& con);

}  // namespace tx
