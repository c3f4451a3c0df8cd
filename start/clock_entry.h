// The date and time of the start-up dialogue: the confirmation of the system clock and,
// when the operator says it is wrong, the entry of a new date and time.
#pragma once

#include <string_view>

#include "common/console.h"

namespace tx {

// The shape check of a typed date (characters counted from 1): characters 3 and 6 are "/"
// or "-", and characters 1 and 4 and the second-last one are below "A". Character 6 must
// be there, so a text shorter than six characters fails.
bool dateTextLooksRight(std::string_view date);

// Shows the system date and time and asks whether they are right: "Y" or "y" keeps the
// clock, "N" or "n" takes a new date and time and sets the clock to them.
void confirmDateAndTime(Console& con);

}  // namespace tx
