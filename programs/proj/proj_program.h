// TX_PROJ.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeProjProgram();

}  // namespace tx
