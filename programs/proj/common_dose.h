// The dose model's inputs taken from the common block, and what a projection leaves in it.
#pragma once

#include "common/common_block.h"
#include "dose/dose_model.h"

namespace tx::dose {

// The dispersion data of one release height: the class's row of the common block's table
// and the wind at that height.
ReleaseMeteorology releaseMeteorology(const Common& common, Height height);

// What the methods need of the source term, gathered from the common block.
SourceTerm sourceTermOf(const Common& common);

// What a projection leaves in the common block for the programs after it: the whole-body
// rates and the doses, whole body and thyroid by distance.
void keepProjection(const Projection& projection, Common& common);

}  // namespace tx::dose
