// The summary sheet's sector map: sixteen compass sectors with rings at 2, 5 and 10 miles,
// the affected sector shaded, its two neighbours lighter, and the wind's "from" direction
// as an arrow pointing in.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "summary/summary_draw.h"
#include "summary/summary_geometry.h"

namespace tx::forms {

// The map, with a heavy arc in the affected sector at the distance out to which a guide is
// exceeded over the release (nothing: none is), and its sectors in words beneath it; a
// sector or direction that is not known is said instead of drawn.
void drawRose(cairo_t* cr, const Rose& rose, const std::string& affected_sector,
              std::optional<double> wind_from_deg, const std::string& wind_from_shown,
              std::optional<double> exceeded_to_miles, const SummaryInks& inks);

}  // namespace tx::forms
