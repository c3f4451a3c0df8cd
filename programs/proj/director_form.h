// The Emergency Director's dose calculation form.
#pragma once

#include "common/console.h"
#include "dose/dose_model.h"
#include "programs/proj/result_page.h"

namespace tx {

// Prints the form of `height` and `kind`: the table with the rates and doses as the screen
// showed them (`screen`) and the hours kept from the screen (also above 99, and 100 where a
// rate is 0), then the release data.
void printDirectorForm(Console& con, dose::Height height, ResultKind kind,
                       const ReleaseData& release, const dose::Projection& projection,
                       const ShownResult& screen);

}  // namespace tx
