// The entry of a new date and time in the start-up dialogue, when the operator says the
// system clock is wrong.
#pragma once

#include <string_view>

#include "common/console.h"

namespace tx {

// The shape check of a typed date (characters counted from 1): characters 3 and 6 are "/"
// or "-", and characters 1 and 4 and the second-last one are below "A". Character 6 must
// be there, so a text shorter than six characters fails.
bool dateTextLooksRight(std::string_view date);

// Takes a new date and time from the operator and sets the clock to them, the time first.
void enterDateAndTime(Console& con);

}  // namespace tx
