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

// The map; a sector or direction that is not known is said on it instead of drawn.
void drawRose(cairo_t* cr, const Rose& rose, const std::string& affected_sector,
              std::optional<double> wind_from_deg, const std::string& wind_from_shown,
              const SummaryInks& inks);

}  // namespace tx::forms
