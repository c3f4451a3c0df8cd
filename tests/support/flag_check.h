// Checks that every flag of the common block holds one of the values the programs write.
#pragma once

#include <string>

#include "common/common_block.h"

namespace tx::test {

// The empty text when all flags are sound; otherwise one line per flag that is not.
std::string flagFaults(const Common& c);

}  // namespace tx::test
