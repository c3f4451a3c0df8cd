// TX_BASIS: the design-basis accident source terms.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeBasisProgram();

}  // namespace tx
