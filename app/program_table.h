// The eight programs of the system, by name.
#pragma once

#include "common/runtime.h"

namespace tx {

ProgramTable allPrograms();

}  // namespace tx
