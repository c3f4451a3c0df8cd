// TX_FIELD.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeFieldProgram();

}  // namespace tx
