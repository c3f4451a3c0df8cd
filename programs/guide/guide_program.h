// TX_GUIDE.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeGuideProgram();

}  // namespace tx
