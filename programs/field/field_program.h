// TX_FIELD: the field monitoring back-calculation.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeFieldProgram();

}  // namespace tx
