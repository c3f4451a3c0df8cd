// TX_START: the start-up sequence, the program the operator starts.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeStartProgram();

}  // namespace tx
