// TX_OFFAX.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeOffaxProgram();

}  // namespace tx
