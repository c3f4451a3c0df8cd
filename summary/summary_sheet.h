// The Emergency Director's one-page summary of a projection, as a PDF: the heading, the
// protective-action timing in plain words, the dose plot, the sector map, the result
// table, the inputs, the off-centerline grids when there are any, and the drill text at
// the top and the bottom when it is set.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "forms/forms_error.h"
#include "forms/pdf_render.h"
#include "summary/summary_geometry.h"
#include "summary/summary_projection.h"

namespace tx::forms {

struct SummaryOptions {
  Paper paper = Paper::Letter;
  bool black = false;  // black and grey only
};

// No mark of the sheet comes nearer the paper's edge than this.
constexpr double kSummaryMarginPt = 34.0;  // 12 mm

// What makes a projection unfit for a sheet (no results, a negative or non-finite rate or
// dose, hours that are not the screen's); empty when it can be drawn.
std::vector<std::string> summaryProblems(const SummaryProjection& projection);

// Where the plot and the map stand on the sheet.
struct SummaryLayout {
  BoxPt plot;
  DoseAxis axis;
  Rose rose;
};
SummaryLayout summaryLayout(const SummaryProjection& projection, Paper paper);

// The machine's clock as the sheet says when it was drawn: "2027-01-02 10:35 UTC" in the
// machine's own time zone.
std::string sheetDrawnAt(std::time_t when);

// The sheet's PDF bytes. Throws FormsError naming every problem when the projection
// cannot be drawn, or when the font is missing.
std::string renderSummaryPdf(const SummaryProjection& projection, const SummaryOptions& options);

}  // namespace tx::forms
