// TX_BASIS.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeBasisProgram();

}  // namespace tx
