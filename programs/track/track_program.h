// TX_TRACK.
#pragma once

#include <memory>

#include "common/runtime.h"

namespace tx {

std::unique_ptr<Program> makeTrackProgram();

}  // namespace tx
