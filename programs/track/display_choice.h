// Which plume display to draw: the release height that the projection used.
#pragma once

#include "common/common_block.h"

namespace tx {

enum class Release { Ground, Elevated };

// A field monitoring result by its release type; otherwise the source method in the order
// in which TX_PROJ recognises it, so the display shows the height, wind and sector of the
// projected doses.
Release projectedRelease(const Common& common);

}  // namespace tx
