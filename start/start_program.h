// TX_START.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeStartProgram();

}  // namespace tx
