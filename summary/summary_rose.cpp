// The sector map of the summary sheet.
#include "summary/summary_rose.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tx::forms {
namespace {

// Draws the compass map on a cairo context: bearings and miles go in, page points come out. Sector
// names are matched to an index from 0 to 15, and index times 22.5 is the bearing of that sector's
// centre. rosePoint turns a bearing and a distance into a place on the page for the edges, the
// labels and the arrow. drawRose paints from the bottom up, so shading has to come before the
// lines and text that lie over it.
constexpr std::array<const char*, 16> kSectors = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
// Sectors are centred on their bearings, so N runs from 348.75 through 0 to 11.25 degrees and the
// edges lie half a sector off the names.
constexpr double kSectorDeg = 360.0 / 16;
constexpr double kRingMiles[] = {2, 5, 10};
// The distance that falls on the rose's outer edge; rosePoint and the arcs scale miles by it, so
// it has to stay equal to the largest ring.
constexpr double kRoseMiles = 10;

// "2 miles", "0.3 mile".
std::string distanceText(double miles) {
  char buf[16];
  // %g drops trailing zeros, so 2.0 gives "2" and 0.3 gives "0.3".
  std::snprintf(buf, sizeof buf, "%g", miles);
  return std::string(buf) + (miles <= 1 ? " mile" : " miles");
}

double radians(double deg) {
  return deg * M_PI / 180.0;
}

// A wedge from the centre between two bearings; cairo's angles run clockwise from east.
void wedge(cairo_t* cr, const Rose& rose, double from_deg, double to_deg) {
  cairo_move_to(cr, rose.centre_x_pt, rose.centre_y_pt);
  // Bearings start at north and cairo's angles at east, hence the 90 taken off: bearing 0 becomes
  // -90, which is straight up. The arc joins itself to the centre with a line, as the centre is
  // the current point.
  cairo_arc(cr, rose.centre_x_pt, rose.centre_y_pt, rose.radius_pt, radians(from_deg - 90),
            radians(to_deg - 90));
  cairo_close_path(cr);
}

void shadeSector(cairo_t* cr, const Rose& rose, int index, const Ink& ink) {
  const double centre = index * kSectorDeg;
  wedge(cr, rose, centre - kSectorDeg / 2, centre + kSectorDeg / 2);
  setInk(cr, ink);
  cairo_fill(cr);
}

// The arrow lies wholly outside the rings, from 1.55 radii in to 1.25, on the side the wind comes
// from: with 270 it stands left of the rose and points right.
void arrowIn(cairo_t* cr, const Rose& rose, double from_deg, const SummaryInks& inks) {
  const RosePoint tail = rosePoint(rose, from_deg, kRoseMiles * 1.55);
  const RosePoint tip = rosePoint(rose, from_deg, kRoseMiles * 1.25);
  setInk(cr, inks.text);
  cairo_set_line_width(cr, 1.6);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, tail.x_pt, tail.y_pt);
  cairo_line_to(cr, tip.x_pt, tip.y_pt);
  cairo_stroke(cr);
  // The head: two barbs back from the tip.
  const double dx = tail.x_pt - tip.x_pt;
  const double dy = tail.y_pt - tip.y_pt;
  // (ux, uy) is the unit vector from the tip back to the tail and (-uy, ux) is square to it, so
  // each barb sits 7 pt back and 3.5 pt to one side.
  const double length = std::hypot(dx, dy);
  const double ux = dx / length;
  const double uy = dy / length;
  constexpr double kHeadPt = 7.0;
  constexpr double kHalfWidthPt = 3.5;
  cairo_move_to(cr, tip.x_pt, tip.y_pt);
  cairo_line_to(cr, tip.x_pt + ux * kHeadPt - uy * kHalfWidthPt,
                tip.y_pt + uy * kHeadPt + ux * kHalfWidthPt);
  cairo_line_to(cr, tip.x_pt + ux * kHeadPt + uy * kHalfWidthPt,
                tip.y_pt + uy * kHeadPt - ux * kHalfWidthPt);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

// The match is exact, including case; any other text gives nothing, and drawRose then says that
// the sector is not recorded.
std::optional<int> sectorIndex(const std::string& sector) {
  for (std::size_t i = 0; i < kSectors.size(); ++i) {
    if (sector == kSectors[i]) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

// The page's y grows downward, so the cosine is subtracted to put north at the top. With a radius
// of 60 pt, bearing 90 at 5 miles is 30 pt right of the centre. Distances over 10 miles are
// allowed and fall outside the rose, as the arrow and the sector names need.
RosePoint rosePoint(const Rose& rose, double bearing_deg, double miles) {
  const double r = rose.radius_pt * miles / kRoseMiles;
  return {rose.centre_x_pt + r * std::sin(radians(bearing_deg)),
          rose.centre_y_pt - r * std::cos(radians(bearing_deg))};
}

void drawRose(cairo_t* cr, const Rose& rose, const std::string& affected_sector,
              std::optional<double> wind_from_deg, const std::string& wind_from_shown,
              std::optional<double> exceeded_to_miles, const SummaryInks& inks) {
  cairo_save(cr);
  const std::optional<int> affected = sectorIndex(affected_sector);
  if (affected) {
    // Adding 15 rather than taking 1 off keeps the index from going negative: for N, index 0, the
    // neighbours are 15 (NNW) and 1 (NNE).
    shadeSector(cr, rose, (*affected + 15) % 16, inks.neighbour_sector);
    shadeSector(cr, rose, (*affected + 1) % 16, inks.neighbour_sector);
    shadeSector(cr, rose, *affected, inks.affected_sector);
  }
  // Sector edges and rings.
  setInk(cr, inks.grid_lines);
  cairo_set_line_width(cr, 0.5);
  for (int i = 0; i < 16; ++i) {
    const RosePoint edge = rosePoint(rose, i * kSectorDeg + kSectorDeg / 2, kRoseMiles);
    cairo_move_to(cr, rose.centre_x_pt, rose.centre_y_pt);
    cairo_line_to(cr, edge.x_pt, edge.y_pt);
  }
  cairo_stroke(cr);
  setInk(cr, inks.text);
  for (double miles : kRingMiles) {
    cairo_set_line_width(cr, miles == kRoseMiles ? 1.0 : 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, rose.centre_x_pt, rose.centre_y_pt, rose.radius_pt * miles / kRoseMiles, 0,
              2 * M_PI);
    cairo_stroke(cr);
  }
  // Each ring's distance on the ring itself, on white, where a sector edge square to the
  // affected sector crosses it: never over the affected sector, its neighbours or the
  // wind's arrow.
  const double labels_at = (affected ? *affected * kSectorDeg + 90 : 270) + kSectorDeg / 2;
  for (double miles : kRingMiles) {
    const RosePoint at = rosePoint(rose, labels_at, miles);
    const std::string label = std::to_string(static_cast<int>(miles)) + " mi";
    const double width = textWidth(cr, label, kLeastTextPt);
    // The white box is sized to the measured label and has to follow the rings, since it blanks
    // the stretch of ring under the text.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, at.x_pt - width / 2 - 0.8, at.y_pt - 4.6, width + 1.6, 8.8);
    cairo_fill(cr);
    setInk(cr, inks.text);
    drawText(cr, at.x_pt, at.y_pt + 2.9, label, kLeastTextPt, Align::Centre);
  }
  cairo_arc(cr, rose.centre_x_pt, rose.centre_y_pt, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
  for (std::size_t i = 0; i < kSectors.size(); ++i) {
    const RosePoint at = rosePoint(rose, static_cast<double>(i) * kSectorDeg, kRoseMiles * 1.1);
    // Every fourth name, that is N, E, S and W, is larger and bold; the affected sector's name is
    // bold too but keeps its own size.
    const bool main = i % 4 == 0;
    drawText(cr, at.x_pt, at.y_pt + (main ? 3 : 2.2), kSectors[i], main ? 8 : 6, Align::Centre,
             main || (affected && static_cast<int>(i) == *affected));
  }
  if (wind_from_deg) {
    arrowIn(cr, rose, *wind_from_deg, inks);
  }
  if (affected && exceeded_to_miles) {
    // The distance out to which a guide is exceeded over the release, in the sector.
    setInk(cr, inks.text);
    cairo_set_line_width(cr, 2.6);
    // The same scale as the rings: 2 miles gives an arc at a fifth of the radius, lying over the
    // 2-mile ring.
    const double r = rose.radius_pt * *exceeded_to_miles / kRoseMiles;
    const double centre = *affected * kSectorDeg;
    cairo_new_sub_path(cr);
    cairo_arc(cr, rose.centre_x_pt, rose.centre_y_pt, r, radians(centre - kSectorDeg / 2 - 90),
              radians(centre + kSectorDeg / 2 - 90));
    cairo_stroke(cr);
  }
  // What the map shows, in words under it.
  const double below = rose.centre_y_pt + rose.radius_pt * 1.25;
  std::vector<std::string> caption;
  if (affected) {
    caption.push_back("Sector " + affected_sector + " shaded; " +
                      kSectors[static_cast<std::size_t>((*affected + 15) % 16)] + ", " +
                      kSectors[static_cast<std::size_t>((*affected + 1) % 16)] +
                      " lighter (orientation)");
    caption.push_back(exceeded_to_miles ? "Heavy arc: a guide exceeded as far as " +
                                              distanceText(*exceeded_to_miles)
                                        : std::string("No guide exceeded over the release"));
  } else {
    caption.push_back("Affected sector not recorded");
  }
  // The arrow uses the number while the caption repeats the direction's text as it was passed in,
  // so the sheet shows the recorded figure without rounding it again.
  caption.push_back(wind_from_deg ? "Arrow: wind from " + wind_from_shown + "\u00B0"
                                  : std::string("Wind direction not recorded"));
  double at = below + 8;
  for (const std::string& line : caption) {
    drawText(cr, rose.centre_x_pt, at, line, kLeastTextPt, Align::Centre);
    at += 10;
  }
  cairo_restore(cr);
}

}  // namespace tx::forms
