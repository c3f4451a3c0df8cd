// The summary sheet's plot: whole-body and child-thyroid doses against distance (log
// distance 0.3 to 10 miles, log dose), the two guides as lines, and the stability-class
// band lightly shaded behind the projection.
#pragma once

#include <cairo.h>

#include "summary/summary_draw.h"
#include "summary/summary_geometry.h"

namespace tx::forms {

// The plot inside `area` (its axis labels outside it, on the left and below).
void drawDosePlot(cairo_t* cr, const BoxPt& area, const DoseAxis& axis,
                  const SummaryProjection& projection, const SummaryInks& inks);

// The key to the plot's marks, from (x, y) down; returns the height it took.
double drawPlotKey(cairo_t* cr, double x, double y, double width,
                   const SummaryProjection& projection, const SummaryInks& inks);

}  // namespace tx::forms
