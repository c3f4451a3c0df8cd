// The programs of the system by name, with their factories (programs.def).
#pragma once

#include "common/runtime.h"

namespace tx {

ProgramTable allPrograms();

}  // namespace tx
