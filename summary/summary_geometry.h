// Where the summary sheet's plot and map put a mark: plain geometry in points, no drawing,
// so that tests can find the marks on a rendering.
#pragma once

#include <optional>
#include <string>

#include "summary/summary_projection.h"

namespace tx::forms {

struct BoxPt {
  double x = 0, y = 0, width = 0, height = 0;
};

// Decades 10^low_exponent to 10^high_exponent mrem, eight at most, the 5 rem guide always
// inside.
struct DoseAxis {
  int low_exponent = 0;
  int high_exponent = 4;
};
DoseAxis doseAxisFor(const SummaryProjection& projection);

// Where a dose at a distance is plotted inside `area` (distance on a log scale from 0.25
// to 16 miles: room for the series' tags right of 10 miles). A dose of 0 or below the axis
// stands on its bottom edge, one above it on its top edge; on_axis then is false.
struct PlotPoint {
  double x_pt = 0;
  double y_pt = 0;
  bool on_axis = true;
};
PlotPoint plotPoint(const BoxPt& area, const DoseAxis& axis, double miles, double dose_mrem);

struct Rose {
  double centre_x_pt = 0;
  double centre_y_pt = 0;
  double radius_pt = 0;  // the 10-mile ring
};

// 0 for "N" to 15 for "NNW"; nothing for any other text.
std::optional<int> sectorIndex(const std::string& sector);

// The sheet point at `miles` from the plant on the compass bearing `bearing_deg` (0 north,
// 90 east), with north up.
struct RosePoint {
  double x_pt, y_pt;
};
RosePoint rosePoint(const Rose& rose, double bearing_deg, double miles);

}  // namespace tx::forms
