// What the summary sheet's parts draw with: the inks of colour and black-and-white
// printing, and text set in DejaVu Sans at a point on the sheet.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace tx::forms {

struct Ink {
  double r, g, b;
};

// Every ink of the sheet. In black and white the marks keep apart by shape, line style
// and grey level, never by colour alone.
struct SummaryInks {
  Ink text;
  Ink whole_body;
  Ink thyroid;
  Ink whole_body_band;
  Ink thyroid_band;
  Ink band_hatch;
  Ink affected_sector;
  Ink neighbour_sector;
  Ink grid_lines;
  Ink drill;
  Ink shade_at_guide;  // off-centerline cells at or above the guide
  Ink shade_tenth;     // at or above a tenth of it
  Ink shade_hundredth;
};
SummaryInks summaryInks(bool black);

void setInk(cairo_t* cr, const Ink& ink);

enum class Align { Left, Centre, Right };

// No text of the sheet is set smaller than this: a size asked below it is set at it.
constexpr double kLeastTextPt = 8.0;

// Writes `utf8` with its baseline at y, its left end, centre or right end at x.
void drawText(cairo_t* cr, double x, double y, const std::string& utf8, double size_pt,
              Align align = Align::Left, bool bold = false);
double textWidth(cairo_t* cr, const std::string& utf8, double size_pt, bool bold = false);
// `text` broken at blanks into lines no wider than `width`; a word wider than a line is
// broken between characters where it reaches the end.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double size_pt, double width,
                                 bool bold = false);
// `size_pt`, or smaller so that the text is no wider than `width_pt`, never below
// kLeastTextPt (a text that does not fit then is wider).
double sizeToFit(cairo_t* cr, const std::string& utf8, double size_pt, double width_pt,
                 bool bold = false);
// `utf8` cut short with an ellipsis where even kLeastTextPt leaves it wider than `width_pt`.
std::string fitted(cairo_t* cr, const std::string& utf8, double width_pt, bool bold = false);

}  // namespace tx::forms
