// The dose-against-distance plot of the summary sheet.
#include "summary/summary_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text.h"
#include "dose/dose_model.h"
#include "summary/summary_words.h"

namespace tx::forms {
namespace {

// The distance axis runs a little beyond the five distances, so that no mark sits on the
// frame.
constexpr double kLeastMiles = 0.25;
constexpr double kMostMiles = 16.0;  // room right of 10 miles for the series' tags
constexpr int kMostDecades = 8;
// Where the doses span less, doseAxisFor stretches the axis downward to this many decades.
constexpr int kLeastDecades = 3;

constexpr double kMarkerRadiusPt = 3.2;
constexpr double kHaloPt = 1.6;  // the white ring that keeps a marker apart from lines
constexpr double kSmallTextPt = kLeastTextPt;

// Picks the series everywhere below: which dose is read, the marker's shape and the line styles.
enum class Organ { WholeBody, Thyroid };

double doseOf(const DistanceResults& r, Organ organ) {
  return organ == Organ::WholeBody ? r.whole_body_dose_mrem.value : r.thyroid_dose_mrem.value;
}

// The text written beside a mark that is off the axis. It is the string already shown for that
// dose, so the plot does not round the number a second time.
const std::string& shownDoseOf(const DistanceResults& r, Organ organ) {
  return organ == Organ::WholeBody ? r.whole_body_dose_mrem.shown : r.thyroid_dose_mrem.shown;
}

// The sign and two digits are kept for every exponent: 3 gives "1E+03" and -4 gives "1E-04".
std::string decadeLabel(int exponent) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "1E%+03d", exponent);
  return buf;
}

// Only lays the path, a circle for the whole body and a square for the thyroid; the caller fills
// or strokes it. `grow` widens the shape on all sides, which is how the white ring is made.
void markerPath(cairo_t* cr, Organ organ, double x, double y, double grow) {
  if (organ == Organ::WholeBody) {
    // Without a new sub-path cairo would join the arc to any current point with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, kMarkerRadiusPt + grow, 0, 2 * M_PI);
  } else {
    // The square is 5.76 points across against the circle's 6.4, which gives the two about the
    // same area.
    const double half = kMarkerRadiusPt * 0.9 + grow;
    cairo_rectangle(cr, x - half, y - half, 2 * half, 2 * half);
  }
}

// The dash setting stays on the context until changed, so the solid case has to clear it
// explicitly.
void organLineStyle(cairo_t* cr, Organ organ) {
  cairo_set_line_width(cr, 1.2);
  if (organ == Organ::WholeBody) {
    cairo_set_dash(cr, nullptr, 0, 0);
  } else {
    const double dash[] = {4.0, 2.5};
    cairo_set_dash(cr, dash, 2, 0);
  }
}

// Long dashes for the whole body and dots for the thyroid, both unlike the series' own lines, so
// that a guide is not taken for a series in black ink.
void guideLineStyle(cairo_t* cr, Organ organ) {
  cairo_set_line_width(cr, 0.9);
  if (organ == Organ::WholeBody) {
    const double dash[] = {7.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    const double dash[] = {1.2, 2.0};
    cairo_set_dash(cr, dash, 2, 0);
  }
}

// A marker with its white ring; filled on the axis, hollow when it stands at an edge.
void drawMarker(cairo_t* cr, Organ organ, const PlotPoint& p, const Ink& ink) {
  // Callers come here with a series' dashes still set, which would break up the outline of a
  // hollow marker.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  markerPath(cr, organ, p.x_pt, p.y_pt, kHaloPt);
  cairo_fill(cr);
  setInk(cr, ink);
  markerPath(cr, organ, p.x_pt, p.y_pt, 0);
  // The caller must set its line style again afterwards, since this leaves the dash cleared and,
  // for a hollow mark, the width changed.
  if (p.on_axis) {
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

void drawBand(cairo_t* cr, const BoxPt& area, const DoseAxis& axis, const dose::PerDistance& low,
              const dose::PerDistance& high, const Ink& fill, const Ink* hatch) {
  // With no dose above 0 on the upper side, the band would collapse onto the axis foot, so nothing
  // is drawn.
  if (std::all_of(high.begin(), high.end(), [](float v) { return v <= 0; })) {
    return;
  }
  // Clips only ever shrink, so the save and restore around them are what give later drawing the
  // full sheet back.
  cairo_save(cr);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  cairo_new_path(cr);
  // The outline runs along the high doses from near to far, then back along the low ones, and is
  // closed. The first line_to starts the path, as there is no current point yet. Doses beyond the
  // axis are held at its edges by plotPoint.
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    const PlotPoint p = plotPoint(area, axis, kSummaryDistanceMiles[i], high[i]);
    cairo_line_to(cr, p.x_pt, p.y_pt);
  }
  // Counts from the last index down to 0; testing before the decrement keeps the unsigned index
  // from wrapping inside the loop.
  for (std::size_t i = kSummaryDistances; i-- > 0;) {
    const PlotPoint p = plotPoint(area, axis, kSummaryDistanceMiles[i], low[i]);
    cairo_line_to(cr, p.x_pt, p.y_pt);
  }
  cairo_close_path(cr);
  setInk(cr, fill);
  if (hatch == nullptr) {
    cairo_fill(cr);
  } else {
    // The path is kept after the fill so that it can become the clip, which confines the hatching
    // to the band.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    setInk(cr, *hatch);
    cairo_set_line_width(cr, 0.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The strokes rise at 45 degrees, each moving right by the area's height on its way up. They
    // therefore start one height left of the area, or its upper left corner would stay bare.
    for (double x = area.x - area.height; x < area.x + area.width; x += 4.0) {
      cairo_move_to(cr, x, area.y + area.height);
      cairo_line_to(cr, x + area.height, area.y);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// "1E-04 mrem", "5.0E-05 mrem".
std::string doseText(double mrem) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1E mrem", mrem);
  return buf;
}

// Why an organ's series is said in words instead of drawn: its thyroid not assessed, or
// every dose below the axis (ten hollow marks at its foot would tell nothing); "" when it
// is drawn.
std::string seriesNote(const SummaryProjection& p, const DoseAxis& axis, Organ organ) {
  // The missing assessment is tested first, so a thyroid dose that merely reads 0 is not reported
  // as a computed zero.
  const char* name = organ == Organ::WholeBody ? "whole-body" : "child-thyroid";
  if (organ == Organ::Thyroid && p.iodine == IodineIndicator::NotAssessed) {
    return "Child thyroid not assessed: field readings carry no radioiodine information";
  }
  double highest = 0;
  int highest_at = 0;
  for (int i = 0; i < kSummaryDistances; ++i) {
    const double dose = doseOf((*p.results)[static_cast<std::size_t>(i)], organ);
    // Only a strictly larger dose replaces the highest, so among equal doses the nearest distance
    // is named. Starting from 0 leaves `highest` at 0 when no dose is positive.
    if (dose > highest) {
      highest = dose;
      highest_at = i;
    }
  }
  if (highest <= 0) {
    return std::string("All ") + name + " doses 0" +
           (organ == Organ::Thyroid && p.iodine == IodineIndicator::NoneInMix
                ? ": no radioiodine in the mix as typed"
                : "");
  }
  // Happens when the axis is held to eight decades. With its foot at 10^-4 and a highest dose of
  // 0.00005, the note says below 1.0E-04 mrem, highest 5.0E-05 mrem. A dose exactly at the foot
  // still counts as drawn.
  const double foot = std::pow(10.0, axis.low_exponent);
  if (highest >= foot) {
    return "";
  }
  return std::string("All ") + name + " doses below " + doseText(foot) + "; highest " +
         doseText(highest) + " at " + distanceWords(highest_at);
}

// Where the other series' mark would hide this one's, the two stand apart sideways.
constexpr double kApartPt = 3.5;

// Draws one series in layers: lines, then markers whose white rings cut into the lines, then the
// values of marks off the axis. `other_drawn` says whether the other organ's series is on the plot
// as well.
void drawOrgan(cairo_t* cr, const BoxPt& area, const DoseAxis& axis,
               const std::array<DistanceResults, kSummaryDistances>& results, Organ organ,
               const Ink& ink, bool other_drawn) {
  std::array<PlotPoint, kSummaryDistances> points{};
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    points[i] = plotPoint(area, axis, kSummaryDistanceMiles[i], doseOf(results[i], organ));
    const Organ other = organ == Organ::WholeBody ? Organ::Thyroid : Organ::WholeBody;
    // The other mark is taken at its unshifted place, so both calls find the same gap and reach
    // the same decision.
    const PlotPoint there =
        plotPoint(area, axis, kSummaryDistanceMiles[i], doseOf(results[i], other));
    // Marks less than 6.4 points apart in height overlap. The whole body moves 3.5 points left and
    // the thyroid 3.5 right, leaving 7 between their centres. If the other series is not drawn,
    // nothing needs to move.
    if (other_drawn && std::fabs(there.y_pt - points[i].y_pt) < 2 * kMarkerRadiusPt) {
      points[i].x_pt += organ == Organ::WholeBody ? -kApartPt : kApartPt;
    }
  }
  setInk(cr, ink);
  organLineStyle(cr, organ);
  for (std::size_t i = 0; i + 1 < kSummaryDistances; ++i) {
    // A mark at an edge does not stand at its true dose, so a line to it would show a false slope.
    // Each segment needs both its ends on the axis.
    if (points[i].on_axis && points[i + 1].on_axis) {
      cairo_move_to(cr, points[i].x_pt, points[i].y_pt);
      cairo_line_to(cr, points[i + 1].x_pt, points[i + 1].y_pt);
    }
  }
  cairo_stroke(cr);
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    drawMarker(cr, organ, points[i], ink);
  }
  // A dose off the axis has its value written beside its marker, inside the plot: the
  // whole body nearer the edge, the child thyroid beyond it.
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    if (points[i].on_axis) {
      continue;
    }
    // y grows downward on the sheet, so a mark in the lower half stands on the foot and its value
    // goes above it; a mark at the top has it below.
    const bool at_bottom = points[i].y_pt > area.y + area.height / 2;
    const double step = organ == Organ::WholeBody ? 8.0 : 17.5;
    // The two steps keep both organs' values apart when both are off the axis at the same
    // distance. At the top edge 4.5 more is added, because letters rise from the baseline back
    // toward the mark.
    const double y = at_bottom ? points[i].y_pt - step : points[i].y_pt + step + 4.5;
    const std::string value = trimmed(shownDoseOf(results[i], organ));
    const double half = textWidth(cr, value, kSmallTextPt) / 2 + 2;
    // Centred on the mark but held inside the frame, with 2 points to spare on each side of the
    // text.
    const double x = std::clamp(points[i].x_pt, area.x + half, area.x + area.width - half);
    setInk(cr, ink);
    drawText(cr, x, y, value, kSmallTextPt, Align::Centre);
  }
}

// "WB" and "CT" right of each series' 10-mile mark, so that black ink tells them apart:
// moved off a guide's line and off one another, always inside the frame.
void drawTags(cairo_t* cr, const BoxPt& area, const DoseAxis& axis,
              const std::array<DistanceResults, kSummaryDistances>& results, bool whole_body,
              bool thyroid, const SummaryInks& inks) {
  constexpr std::size_t kLast = kSummaryDistances - 1;
  const double miles = kSummaryDistanceMiles[kLast];
  const PlotPoint wb = plotPoint(area, axis, miles, doseOf(results[kLast], Organ::WholeBody));
  const PlotPoint th = plotPoint(area, axis, miles, doseOf(results[kLast], Organ::Thyroid));
  const double guides[] = {plotPoint(area, axis, miles, dose::kWholeBodyPagMrem).y_pt,
                           plotPoint(area, axis, miles, dose::kThyroidPagMrem).y_pt};
  // This comes to 4.8 points. The heights worked out below are those of a tag's middle; `half` is
  // added when drawing to reach the baseline.
  const double half = kSmallTextPt * 0.6;  // half the height of a tag's capitals, and more
  // Moves a tag by `away` while its middle is within 6.3 points of a guide, three times at most,
  // then holds it inside the frame. A tag right on one guide moves 9.6 points and is clear of that
  // guide, but may then meet the other, hence the further tries.
  const auto placed = [&](double y, double away) {
    for (int tries = 0; tries < 3; ++tries) {
      bool clear = true;
      for (double g : guides) {
        clear = clear && std::fabs(y - g) > half + 1.5;
      }
      if (clear) {
        break;
      }
      y += away;
    }
    return std::clamp(y, area.y + half + 2, area.y + area.height - half - 2);
  };
  double wb_y = wb.y_pt;
  double th_y = th.y_pt;
  // Tags closer than 11.6 points are set exactly that far apart, 5.8 to each side of the middle
  // between them.
  if (whole_body && thyroid && std::fabs(wb_y - th_y) < 2 * half + 2) {
    // The whole body's tag below, the thyroid's above, as their doses usually lie.
    const double middle = (wb_y + th_y) / 2;
    wb_y = middle + half + 1;
    th_y = middle - half - 1;
  }
  // Both series share this x, as both marks are at 10 miles. It is 9.7 points right of the
  // unshifted mark, which leaves 3 points beyond a thyroid mark that was moved sideways.
  const double x = wb.x_pt + kMarkerRadiusPt + kApartPt + 3;
  // A mark at the edge gets no tag; its value is written beside it instead.
  if (whole_body && wb.on_axis) {
    setInk(cr, inks.whole_body);
    // The whole body's tag gives way downward and the thyroid's upward, so that stepping off a
    // guide does not bring them together.
    drawText(cr, x, placed(wb_y, 2 * half) + half, "WB", kSmallTextPt, Align::Left, true);
  }
  if (thyroid && th.on_axis) {
    setInk(cr, inks.thyroid);
    drawText(cr, x, placed(th_y, -2 * half) + half, "CT", kSmallTextPt, Align::Left, true);
  }
}

}  // namespace

// Both ends start from the thyroid guide and are widened by the doses and the band. With no doses
// at all, 5000 mrem gives 10^3 to 10^4, which the three-decade minimum stretches to 10^1 to 10^4.
DoseAxis doseAxisFor(const SummaryProjection& p) {
  double least = dose::kThyroidPagMrem;
  double most = dose::kThyroidPagMrem;
  const auto take = [&](double v) {
    // Doses of 0 or below and values that are not finite have no place on a log scale and must not
    // set its ends.
    if (v > 0 && std::isfinite(v)) {
      least = std::min(least, v);
      most = std::max(most, v);
    }
  };
  if (p.results) {
    for (const auto& r : *p.results) {
      take(r.whole_body_dose_mrem.value);
      take(r.thyroid_dose_mrem.value);
    }
  }
  if (p.band) {
    for (std::size_t i = 0; i < kSummaryDistances; ++i) {
      take(p.band->whole_body_low_mrem[i]);
      take(p.band->whole_body_high_mrem[i]);
      take(p.band->thyroid_low_mrem[i]);
      take(p.band->thyroid_high_mrem[i]);
    }
  }
  DoseAxis axis;
  // Floor plus one leaves room above even an exact power: a highest dose of 10000 gives 5, not 4.
  // The low end does the same downward, so 0.01 gives -3.
  axis.high_exponent = static_cast<int>(std::floor(std::log10(most))) + 1;
  axis.low_exponent = static_cast<int>(std::ceil(std::log10(least))) - 1;
  // The upper end is kept and the foot is raised: with a high exponent of 4, a least dose of 1E-09
  // gets a foot of -4 and is shown at the edge. The two limits cannot conflict, since one leaves
  // eight decades and the other asks for three.
  axis.low_exponent = std::max(axis.low_exponent, axis.high_exponent - kMostDecades);
  axis.low_exponent = std::min(axis.low_exponent, axis.high_exponent - kLeastDecades);
  return axis;
}

PlotPoint plotPoint(const BoxPt& area, const DoseAxis& axis, double miles, double dose_mrem) {
  PlotPoint p;
  // Equal ratios of distance take equal widths: from 0.25 to 16 miles, 1 mile lies a third of the
  // way along and 2 miles halfway. `miles` must be above 0.
  const double along = (std::log10(miles) - std::log10(kLeastMiles)) /
                       (std::log10(kMostMiles) - std::log10(kLeastMiles));
  p.x_pt = area.x + along * area.width;
  double decades = axis.low_exponent;
  if (dose_mrem > 0 && std::isfinite(dose_mrem)) {
    decades = std::log10(dose_mrem);
  }
  // Written as not above 0 so that a value that is not a number is caught too. A dose exactly on
  // either end of the axis still counts as on it.
  if (!(dose_mrem > 0) || decades < axis.low_exponent || decades > axis.high_exponent) {
    p.on_axis = false;
    decades = std::clamp(decades, static_cast<double>(axis.low_exponent),
                         static_cast<double>(axis.high_exponent));
  }
  // On an axis from 10^1 to 10^4 a dose of 1000 is two thirds of the way up. The exponents must
  // differ; doseAxisFor keeps them at least three apart.
  const double up = (decades - axis.low_exponent) / (axis.high_exponent - axis.low_exponent);
  p.y_pt = area.y + area.height - up * area.height;
  return p;
}

// Painted from back to front: grid, bands, guides, series, tags, frame. The labels lie outside
// `area`, so the caller must leave room on its left and below it. `axis` should come from
// doseAxisFor of the same projection, because drawPlotKey works its notes out from that.
void drawDosePlot(cairo_t* cr, const BoxPt& area, const DoseAxis& axis,
                  const SummaryProjection& projection, const SummaryInks& inks) {
  cairo_save(cr);
  // Decade lines and labels.
  cairo_set_line_width(cr, 0.3);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int e = axis.low_exponent; e <= axis.high_exponent; ++e) {
    // Only the height of this point is used; the 1 mile is there to satisfy plotPoint.
    const PlotPoint p = plotPoint(area, axis, 1.0, std::pow(10.0, e));
    setInk(cr, inks.grid_lines);
    cairo_move_to(cr, area.x, p.y_pt);
    cairo_line_to(cr, area.x + area.width, p.y_pt);
    cairo_stroke(cr);
    setInk(cr, inks.text);
    drawText(cr, area.x - 3, p.y_pt + 2.3, decadeLabel(e), kSmallTextPt, Align::Right);
  }
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    // Here only the x is used, so any dose would do.
    const PlotPoint p = plotPoint(area, axis, kSummaryDistanceMiles[i], 1.0);
    setInk(cr, inks.grid_lines);
    cairo_move_to(cr, p.x_pt, area.y);
    cairo_line_to(cr, p.x_pt, area.y + area.height);
    cairo_stroke(cr);
    setInk(cr, inks.text);
    // These follow kSummaryDistanceMiles by index and must be changed together with it.
    static constexpr const char* kLabels[kSummaryDistances] = {"0.3", "1", "2", "5", "10"};
    drawText(cr, p.x_pt, area.y + area.height + 9, kLabels[i], 7.5, Align::Centre);
  }
  drawText(cr, area.x + area.width / 2, area.y + area.height + 19,
           "Distance downwind (miles, log scale)", 7.5, Align::Centre);
  // The origin is moved to the label's middle and turned a quarter to the left, so the text reads
  // upward. Without the restore all later marks would be turned as well.
  cairo_save(cr);
  cairo_translate(cr, area.x - 36, area.y + area.height / 2);
  cairo_rotate(cr, -M_PI / 2);
  drawText(cr, 0, 0, "Dose over the release (mrem, log scale)", 7.5, Align::Centre);
  cairo_restore(cr);

  // The band behind everything it qualifies.
  if (projection.band) {
    // The fills are opaque, so where the bands overlap the thyroid's, drawn second, is the one
    // seen; its hatching marks it in black and white.
    drawBand(cr, area, axis, projection.band->whole_body_low_mrem,
             projection.band->whole_body_high_mrem, inks.whole_body_band, nullptr);
    drawBand(cr, area, axis, projection.band->thyroid_low_mrem, projection.band->thyroid_high_mrem,
             inks.thyroid_band, &inks.band_hatch);
  }

  // The guides.
  const PlotPoint wb_guide = plotPoint(area, axis, 1.0, dose::kWholeBodyPagMrem);
  const PlotPoint th_guide = plotPoint(area, axis, 1.0, dose::kThyroidPagMrem);
  // Drawn after the bands, which would otherwise cover them.
  setInk(cr, inks.whole_body);
  guideLineStyle(cr, Organ::WholeBody);
  cairo_move_to(cr, area.x, wb_guide.y_pt);
  cairo_line_to(cr, area.x + area.width, wb_guide.y_pt);
  cairo_stroke(cr);
  setInk(cr, inks.thyroid);
  guideLineStyle(cr, Organ::Thyroid);
  cairo_move_to(cr, area.x, th_guide.y_pt);
  cairo_line_to(cr, area.x + area.width, th_guide.y_pt);
  cairo_stroke(cr);

  if (projection.results) {
    // Both answers are needed before either series is drawn, because each one makes room only for
    // marks that will really be there. A series left out here is explained in words by
    // drawPlotKey.
    const bool whole_body = seriesNote(projection, axis, Organ::WholeBody).empty();
    const bool thyroid = seriesNote(projection, axis, Organ::Thyroid).empty();
    if (whole_body) {
      drawOrgan(cr, area, axis, *projection.results, Organ::WholeBody, inks.whole_body, thyroid);
    }
    if (thyroid) {
      drawOrgan(cr, area, axis, *projection.results, Organ::Thyroid, inks.thyroid, whole_body);
    }
    // After both series, so that no line or white ring covers a tag.
    drawTags(cr, area, axis, *projection.results, whole_body, thyroid, inks);
  }

  // The frame last, over the band's edge.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 0.8);
  setInk(cr, inks.text);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Writes the key downward from `y` in two columns and returns the height it took, so the caller
// can go on below it. That is 40 points, plus 10 for each series that is explained instead of
// drawn.
double drawPlotKey(cairo_t* cr, double x, double y, double width,
                   const SummaryProjection& projection, const SummaryInks& inks) {
  constexpr double kLinePt = 10.0;
  constexpr double kSwatchPt = 18.0;
  cairo_save(cr);
  const double half = width / 2;
  // Uses the same styles and marker as the plot, so the key cannot drift from it. It ends by
  // setting the text ink, which the label drawn next relies on. A guide's sample has no marker, as
  // guides have none.
  const auto lineSample = [&](double at_x, double at_y, Organ organ, bool guide) {
    setInk(cr, organ == Organ::WholeBody ? inks.whole_body : inks.thyroid);
    if (guide) {
      guideLineStyle(cr, organ);
    } else {
      organLineStyle(cr, organ);
    }
    // Raised 2.5 points off the baseline so that the sample runs through the middle of the
    // letters.
    cairo_move_to(cr, at_x, at_y - 2.5);
    cairo_line_to(cr, at_x + kSwatchPt, at_y - 2.5);
    cairo_stroke(cr);
    if (!guide) {
      drawMarker(cr, organ, {at_x + kSwatchPt / 2, at_y - 2.5, true},
                 organ == Organ::WholeBody ? inks.whole_body : inks.thyroid);
    }
    setInk(cr, inks.text);
  };
  double at = y + 7;
  lineSample(x, at, Organ::WholeBody, false);
  drawText(cr, x + kSwatchPt + 4, at, "Whole-body dose", 7);
  lineSample(x + half, at, Organ::Thyroid, false);
  drawText(cr, x + half + kSwatchPt + 4, at, "Child-thyroid dose", 7);
  at += kLinePt;
  lineSample(x, at, Organ::WholeBody, true);
  drawText(cr, x + kSwatchPt + 4, at, "Whole-body guide, 1 rem", 7);
  lineSample(x + half, at, Organ::Thyroid, true);
  drawText(cr, x + half + kSwatchPt + 4, at, "Child-thyroid guide, 5 rem", 7);
  at += kLinePt;
  if (projection.band) {
    const dose::StabilityBand& b = *projection.band;
    setInk(cr, inks.whole_body_band);
    cairo_rectangle(cr, x, at - 6.5, kSwatchPt / 2, 7);
    cairo_fill(cr);
    setInk(cr, inks.thyroid_band);
    cairo_rectangle(cr, x + kSwatchPt / 2, at - 6.5, kSwatchPt / 2, 7);
    cairo_fill(cr);
    std::string classes;
    // A class of 0 means there is no neighbour on that side and it is left out. Neighbours C and E
    // read "C or E"; with only one of them the "or" is dropped.
    if (b.less_stable_class != 0) {
      classes += b.less_stable_class;
    }
    if (b.more_stable_class != 0) {
      classes += classes.empty() ? "" : " or ";
      classes += b.more_stable_class;
    }
    setInk(cr, inks.text);
    drawText(cr, x + kSwatchPt + 4, at,
             "Shaded: sensitivity only, the doses with class " + classes + " instead of " +
                 std::string(1, b.projected_class) + " (same model and tables)",
             7);
  } else {
    setInk(cr, inks.text);
    drawText(cr, x, at,
             "No sensitivity band: " + (projection.band_missing_reason.empty()
                                            ? std::string("not known")
                                            : projection.band_missing_reason),
             7);
  }
  at += kLinePt;
  drawText(cr, x, at, "Hollow marks: off the axis, drawn at its edge with the value written", 7);
  // Worked out afresh from the projection, so the notes match the plot only if the plot was drawn
  // on this same axis.
  const DoseAxis axis = doseAxisFor(projection);
  for (const Organ organ : {Organ::WholeBody, Organ::Thyroid}) {
    if (const std::string note = seriesNote(projection, axis, organ); !note.empty()) {
      at += kLinePt;
      drawText(cr, x, at, "Not drawn: " + note, 7);
    }
  }
  cairo_restore(cr);
  return at - y + 3;
}

}  // namespace tx::forms
