// TX_METEO.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeMeteoProgram();

}  // namespace tx
