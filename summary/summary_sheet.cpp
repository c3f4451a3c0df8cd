// The summary sheet: its parts laid out from the top of the page down.
#include "summary/summary_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/text.h"
#include "dose/dose_model.h"
#include "forms/cairo_handles.h"
#include "summary/summary_draw.h"
#include "summary/summary_plot.h"
#include "summary/summary_rose.h"
#include "summary/summary_words.h"

namespace tx::forms {
namespace {

// Turns one dose projection into a PDF held in a string, on one page or, when it has
// off-centerline grids, two. renderSummaryPdf first refuses a projection in which summaryProblems
// finds anything, then has SheetDrawing draw onto a cairo surface that streams into the string.
// The drawing hands a y position down from part to part. The plot and the rose are the exception:
// summaryLayout places them from the fixed heights below, so the parts above the plot must take up
// no more than those heights.
constexpr double kPlotShareOfWidth = 0.58;
constexpr double kPlotLabelsPt = 44;  // room on the left of the plot for its dose labels
constexpr double kPlotHeightPt = 176;
constexpr double kRoseReach = 1.6;  // the arrow's tail, in rose radii from the centre

// The heights of the parts above the plot, top to bottom.
constexpr double kDrillBandPt = 20;
constexpr double kTitlePt = 20;
constexpr double kPlantPt = 15;
constexpr double kHeadingLinesPt = 24;
constexpr double kRulePt = 10;
constexpr double kHeadlineSizePt = 11;
constexpr double kHeadlineLinePt = 13.5;
// Headline lines past this count are cut off in timing(), which keeps the box within the height
// reserved for it.
constexpr std::size_t kHeadlineLines = 2;
constexpr double kStatementSizePt = 8.5;
constexpr double kStatementLinePt = 10;
constexpr std::size_t kStatementLines = 13;
// Comes to 27 + 10 + 130 + 4 = 171 pt, reserved in full however short the headline and statements
// are, so the plot does not move with the wording.
constexpr double kTimingPt =
    kHeadlineLines * kHeadlineLinePt + 10 + kStatementLines * kStatementLinePt + 4;
// More readings than this are run together into one paragraph by inputs().
constexpr std::size_t kReadingsOnLinesOfTheirOwn = 5;
constexpr std::size_t kMostLinesOfAnInput = 3;

// Adds up the same steps that draw() and heading() take, including the two optional ones, so a
// height changed there must change here too. Without drill text or plant name the plot starts 20 +
// 24 + 10 + 171 + 6 = 231 pt below the margin; with both, 266 pt.
double topOfPlot(const SummaryProjection& p) {
  double y = kSummaryMarginPt;
  if (!p.drill_text.empty()) {
    y += kDrillBandPt;
  }
  y += kTitlePt;
  if (!p.plant_name.empty()) {
    y += kPlantPt;
  }
  return y + kHeadingLinesPt + kRulePt + kTimingPt + 6;
}

// A kind that is missing is told apart from a plain one: the first is said to be not recorded,
// while Plain leaves the switch and takes the last wording.
const char* kindWords(const SummaryProjection& p) {
  if (!p.result_kind) {
    return "its source kind not recorded";
  }
  switch (*p.result_kind) {
    case ResultKind::DesignBasis:
      return "using design-basis source terms";
    case ResultKind::FieldData:
      return "using field monitoring data";
    case ResultKind::Plain:
      break;
  }
  return "from the operator's source readings";
}

// Holds the projection by reference and the cairo context as a bare pointer, so both must outlive
// it. The inks, the page size and the layout are worked out once, in the constructor, and shared
// by all the parts. Each part sets its own ink before it draws, since the context keeps whatever
// the part before it left.
class SheetDrawing {
 public:
  SheetDrawing(cairo_t* cr, const SummaryProjection& p, const SummaryOptions& options)
      : cr_(cr),
        p_(p),
        inks_(summaryInks(options.black)),
        size_(sheetSize(options.paper)),
        layout_(summaryLayout(p, options.paper)),
        left_(kSummaryMarginPt),
        width_(size_.width_pt - 2 * kSummaryMarginPt) {}

  void draw() {
    double y = kSummaryMarginPt;
    if (!p_.drill_text.empty()) {
      drill(y);
      y += kDrillBandPt;
    }
    y = heading(y);
    // Returns no y, because what follows is placed by the layout and not by how much text was
    // written.
    timing(y);
    setInk(cr_, inks_.text);
    drawDosePlot(cr_, layout_.plot, layout_.axis, p_, inks_);
    drawRose(cr_, layout_.rose, p_.affected_sector, p_.wind_from_value_deg,
             trimmed(p_.wind_from_deg), farthestExceededMiles(p_), inks_);
    // From here the position runs on from the plot's bottom edge. drawPlotKey gives back a height
    // to add, whereas resultTable gives back the next y itself.
    y = layout_.plot.y + layout_.plot.height + 24;
    y += drawPlotKey(cr_, left_, y, width_ * kPlotShareOfWidth + 40, p_, inks_);
    y = resultTable(y + 4);
    inputs(y + 6);
    drillAtTheFoot();
    // The off-centerline grids do not fit beside the rest at a legible size: a second page.
    if (p_.whole_body_grid || p_.thyroid_grid) {
      // Ends the first page; the last page, whichever it is, is ended by renderSummaryPdf.
      cairo_show_page(cr_);
      y = kSummaryMarginPt;
      if (!p_.drill_text.empty()) {
        drill(y);
        y += kDrillBandPt;
      }
      setInk(cr_, inks_.text);
      const std::string title = fitted(
          cr_, "Off-centerline doses of record " + p_.record_id + " (page 2 of 2)", width_, true);
      drawText(cr_, left_, y + 12, title, sizeToFit(cr_, title, 11, width_, true), Align::Left,
               true);
      grids(y + 26);
      drillAtTheFoot();
    }
  }

 private:
  // Decides the thyroid wording and ink in both the table and the grids, so the two pages agree.
  bool thyroidNotAssessed() const { return p_.iodine == IodineIndicator::NotAssessed; }

  void drillAtTheFoot() {
    if (!p_.drill_text.empty()) {
      // The box is 16 pt high, so starting 16 pt above the bottom margin puts its lower edge
      // exactly on the margin.
      drill(size_.height_pt - kSummaryMarginPt - kDrillBandPt + 4);
    }
  }

  void drill(double top) {
    setInk(cr_, inks_.drill);
    cairo_set_line_width(cr_, 1.2);
    cairo_set_dash(cr_, nullptr, 0, 0);
    // The box takes 4 pt less than its band, which leaves the gap to the heading under it.
    cairo_rectangle(cr_, left_, top, width_, kDrillBandPt - 4);
    cairo_stroke(cr_);
    const std::string drill = fitted(cr_, p_.drill_text, width_ - 8, true);
    drawText(cr_, left_ + width_ / 2, top + 12, drill, sizeToFit(cr_, drill, 10, width_ - 8, true),
             Align::Centre, true);
  }

  // Returns the y at which the headline box starts. It moves down by the same constants that
  // topOfPlot() adds, and an absent plant name takes no room in either.
  double heading(double y) {
    setInk(cr_, inks_.text);
    drawText(cr_, left_, y + 14, "EMERGENCY DIRECTOR SUMMARY: OFFSITE DOSE PROJECTION", 14,
             Align::Left, true);
    y += kTitlePt;
    if (!p_.plant_name.empty()) {
      const std::string plant = fitted(cr_, p_.plant_name, width_, true);
      drawText(cr_, left_, y + 11, plant, sizeToFit(cr_, plant, 11, width_, true), Align::Left,
               true);
      y += kPlantPt;
    }
    const std::string release = p_.elevated ? "Elevated release" : "Ground release";
    const std::string what = release + ", " + kindWords(p_) + ".   Projection made: " + p_.date +
                             "  " + p_.time + " (operator's clock)";
    drawText(cr_, left_, y + 9, fitted(cr_, what, width_), sizeToFit(cr_, what, 9, width_));
    // Each missing item is put in words, so that a gap on the printed sheet cannot be taken for a
    // printing error.
    const std::string record =
        "Sheet drawn: " + (p_.drawn.empty() ? std::string("not stated") : p_.drawn) + "   Record " +
        (p_.record_id.empty() ? std::string("not kept") : p_.record_id) + "   TORVEX " +
        (p_.version.empty() ? std::string("version unknown") : p_.version);
    drawText(cr_, left_, y + 20, fitted(cr_, record, width_), 8);
    y += kHeadingLinesPt;
    cairo_set_line_width(cr_, 0.8);
    cairo_move_to(cr_, left_, y + 4);
    cairo_line_to(cr_, left_ + width_, y + 4);
    cairo_stroke(cr_);
    return y + kRulePt;
  }

  // The headline, boxed, then the timing statements.
  void timing(double y) {
    const SheetWords words = sheetWords(p_);
    std::vector<std::string> head =
        wrapped(cr_, words.headline, kHeadlineSizePt, width_ - 12, true);
    // The minimum matters: a plain resize to two would add an empty line to a one-line headline
    // and make the box too tall.
    head.resize(std::min(head.size(), kHeadlineLines));
    const double box = static_cast<double>(head.size()) * kHeadlineLinePt + 6;
    setInk(cr_, inks_.text);
    cairo_set_line_width(cr_, 1.4);
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_rectangle(cr_, left_, y, width_, box);
    cairo_stroke(cr_);
    double at = y + kHeadlineLinePt - 1;
    for (const std::string& line : head) {
      drawText(cr_, left_ + 6, at, line, kHeadlineSizePt, Align::Left, true);
      at += kHeadlineLinePt;
    }
    // With a two-line headline the box is 33 pt high and the first statement's baseline is 45 pt
    // below y. The thirteenth is then at 165 pt, inside the 171 pt reserved.
    at = y + box + kStatementLinePt + 2;
    std::size_t lines = 0;
    for (const std::string& sentence : words.statements) {
      bool first = true;
      for (const std::string& line : wrapped(cr_, sentence, kStatementSizePt, width_ - 12)) {
        // The count runs across all the statements, not within one. A fourteenth line ends the
        // drawing, as it would run towards the plot.
        if (lines++ == kStatementLines) {
          return;
        }
        // Later lines of a statement are indented 12 pt, which is why the text is wrapped 12 pt
        // short of the full width.
        drawText(cr_, left_ + (first ? 0 : 12), at, line, kStatementSizePt);
        at += kStatementLinePt;
        first = false;
      }
    }
  }

  // Needs the results to be present, which summaryProblems checks before any drawing starts. It
  // returns the y just under the last row.
  double resultTable(double y) {
    static constexpr const char* kHeads[7][2] = {
        {"Distance", ""},      {"Whole body", "mrem/h"},    {"Whole body", "dose, mrem"},
        {"Hours to", "1 rem"}, {"Child thyroid", "mrem/h"}, {"Child thyroid", "dose, mrem"},
        {"Hours to", "5 rem"}};
    static constexpr const char* kDistanceLabels[kSummaryDistances] = {
        "0.3 mile", "1 mile", "2 miles", "5 miles", "10 miles"};
    const double column = width_ / 7;
    // The right edge of column c less 6 pt, so that figures line up on the right without touching
    // the next column.
    const auto right = [&](int c) { return left_ + column * (c + 1) - 6; };
    setInk(cr_, inks_.text);
    for (int c = 0; c < 7; ++c) {
      const Align a = c == 0 ? Align::Left : Align::Right;
      const double x = c == 0 ? left_ : right(c);
      drawText(cr_, x, y + 9, kHeads[c][0], 8, a, true);
      // Columns 4 to 6 are the thyroid's. When it was not assessed, their units give way to those
      // words, so the figures below are not read as a result.
      drawText(cr_, x, y + 18, c >= 4 && thyroidNotAssessed() ? "not assessed" : kHeads[c][1], 7.5,
               a);
    }
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, left_, y + 21.5);
    cairo_line_to(cr_, left_ + width_, y + 21.5);
    cairo_stroke(cr_);
    double at = y + 31;
    for (std::size_t i = 0; i < kSummaryDistances; ++i) {
      const DistanceResults& r = (*p_.results)[i];
      drawText(cr_, left_, at, kDistanceLabels[i], 8.5);
      // The order must follow the headings: cell c is drawn in column c + 1, as column 0 holds the
      // distance, and the first three cells take the whole-body ink.
      const ShownValue* cells[6] = {&r.whole_body_rate_mrem_h, &r.whole_body_dose_mrem,
                                    &r.whole_body_hours,       &r.thyroid_rate_mrem_h,
                                    &r.thyroid_dose_mrem,      &r.thyroid_hours};
      for (int c = 0; c < 6; ++c) {
        // Thyroid figures that were not assessed are still printed, but in the ink of the grid
        // lines, so they stand back from the others.
        setInk(cr_, c < 3                  ? inks_.whole_body
                    : thyroidNotAssessed() ? inks_.grid_lines
                                           : inks_.thyroid);
        drawText(cr_, right(c + 1), at, trimmed(cells[c]->shown), 8.5, Align::Right);
      }
      setInk(cr_, inks_.text);
      at += 10.5;
    }
    return at - 4;
  }

  // Label and value lines in a column; returns the y below them.
  double labelled(double x, double y, double width, const std::string& title,
                  const std::vector<std::pair<std::string, std::string>>& lines) {
    setInk(cr_, inks_.text);
    drawText(cr_, x, y + 9, title, 8.5, Align::Left, true);
    double at = y + 20;
    for (const auto& [label, value] : lines) {
      std::vector<std::string> parts = wrapped(cr_, label + ": " + value, 8, width - 8);
      // A value runs to three lines at most, so that the sheet keeps its one page.
      if (parts.size() > kMostLinesOfAnInput) {
        // Only the lines past the third are lost; the ellipsis on the last one kept shows the
        // reader that the value goes on.
        parts.resize(kMostLinesOfAnInput);
        parts.back() += " \u2026";
      }
      for (const std::string& line : parts) {
        drawText(cr_, x, at, line, 8);
        at += 10;
      }
    }
    return at;
  }

  double inputs(double y) {
    // The source in words across the page, its readings in the column below.
    setInk(cr_, inks_.text);
    const std::string source_words =
        "Source of the release: " +
        (p_.source_words.empty() ? std::string("not recorded") : p_.source_words);
    for (const std::string& line : wrapped(cr_, source_words, 8.5, width_)) {
      drawText(cr_, left_, y + 9, line, 8.5);
      y += 11;
    }
    y += 3;
    // The unit is added only to a value that is there, so blank text gives "not recorded" and not
    // "not recorded mph".
    const auto shownOr = [](const std::string& s, const char* unit) {
      const std::string t = trimmed(s);
      return t.empty() ? std::string("not recorded") : t + unit;
    };
    const std::string level = p_.elevated ? "Meteorology at 100 m (elevated release)"
                                          : "Meteorology at 10 m (ground release)";
    const double half = width_ / 2 - 8;
    const double left_end = labelled(left_, y, half, level,
                                     {{"Wind from", shownOr(p_.wind_from_deg, "\u00B0")},
                                      {"Wind to", shownOr(p_.wind_to_deg, "\u00B0")},
                                      {"Wind speed", shownOr(p_.wind_speed_mph, " mph")},
                                      {"Stability class", shownOr(p_.stability_class, "")},
                                      {"Affected sector", shownOr(p_.affected_sector, "")}});
    std::vector<std::pair<std::string, std::string>> source;
    // Five readings get a line each. Six become a single "Readings" entry joined by semicolons,
    // which labelled() then holds to three lines.
    if (p_.source_readings.size() <= kReadingsOnLinesOfTheirOwn) {
      source.insert(source.end(), p_.source_readings.begin(), p_.source_readings.end());
    } else {
      // Many readings (an isotopic mix) run on as one paragraph, so that the sheet keeps
      // its one page.
      std::string all;
      for (const auto& [label, value] : p_.source_readings) {
        all += (all.empty() ? "" : "; ") + label + " " + value;
      }
      source.push_back({"Readings", all});
    }
    source.push_back({"Release duration", shownOr(p_.duration_h, " h")});
    source.push_back(
        {p_.elevated ? "Stack flow rate" : "Release flow rate",
         trimmed(p_.flow_rate_cfm) == "N/A" ? "N/A" : shownOr(p_.flow_rate_cfm, " cfm")});
    const double right_end =
        labelled(left_ + width_ / 2 + 8, y, half, "Readings of the source", source);
    // The two columns start level but may differ in length, so the lower end counts.
    return std::max(left_end, right_end);
  }

  // Draws one table of doses with a row for each offset and a column for each distance. Shading is
  // decided by the numeric value while the cell prints the recorded text. With a guide of 1000
  // mrem, a dose of 1000 gets the strongest shade, 100 the middle one, 10 the faintest, and 9.9
  // none.
  void grid(double x, double y, double width, const std::string& title, const OffCenterlineGrid& g,
            float guide_mrem) {
    static constexpr const char* kDistanceLabels[kSummaryDistances] = {".3 mi", "1 mi", "2 mi",
                                                                       "5 mi", "10 mi"};
    const double first = 34;
    // The first 34 pt hold the offsets; the five distances share the rest equally.
    const double cell = (width - first) / kSummaryDistances;
    constexpr double kRowPt = 11;
    setInk(cr_, inks_.text);
    drawText(cr_, x, y + 10, title, 9, Align::Left, true);
    drawText(cr_, x, y + 21, "offset", 8);
    for (int d = 0; d < kSummaryDistances; ++d) {
      drawText(cr_, x + first + cell * (d + 1) - 2, y + 21, kDistanceLabels[d], 8, Align::Right);
    }
    double at = y + 25;
    // Stops at the shorter of the two lists, so that a dose row without an offset, or an offset
    // without doses, is not read past its end.
    for (std::size_t row = 0; row < g.doses_mrem.size() && row < g.offsets_miles.size(); ++row) {
      for (std::size_t d = 0; d < kSummaryDistances; ++d) {
        const double dose = g.doses_mrem[row][d].value;
        const Ink* shade = nullptr;
        // The tests run from the highest threshold down, as a dose at the guide also passes the
        // two lower ones. A value that is not a number fails all three and stays unshaded.
        if (dose >= guide_mrem) {
          shade = &inks_.shade_at_guide;
        } else if (dose >= guide_mrem / 10) {
          shade = &inks_.shade_tenth;
        } else if (dose >= guide_mrem / 100) {
          shade = &inks_.shade_hundredth;
        }
        if (shade != nullptr) {
          // The shade is filled before the figure is written, or it would cover it.
          setInk(cr_, *shade);
          cairo_rectangle(cr_, x + first + cell * static_cast<double>(d), at, cell, kRowPt);
          cairo_fill(cr_);
        }
        setInk(cr_, inks_.text);
        drawText(cr_, x + first + cell * static_cast<double>(d + 1) - 2, at + kRowPt - 2.5,
                 trimmed(g.doses_mrem[row][d].shown), 8, Align::Right);
      }
      drawText(cr_, x, at + kRowPt - 2.5, trimmed(g.offsets_miles[row]) + " mi", 8);
      at += kRowPt;
    }
    setInk(cr_, inks_.grid_lines);
    cairo_set_line_width(cr_, 0.4);
    // The frame comes last because its height is known only once the rows have been drawn.
    cairo_rectangle(cr_, x + first, y + 25, cell * kSummaryDistances, at - (y + 25));
    cairo_stroke(cr_);
  }

  // Each grid keeps its own half of the page, whole body on the left, even when the other is
  // absent.
  void grids(double y) {
    const double half = width_ / 2 - 8;
    setInk(cr_, inks_.text);
    const std::string title = fitted(cr_,
                                     "Off-centerline doses (mrem), either side of the centerline; "
                                     "shaded at the guide, a tenth and a hundredth of it",
                                     width_, true);
    drawText(cr_, left_, y + 8, title, sizeToFit(cr_, title, 9, width_, true), Align::Left, true);
    if (p_.whole_body_grid) {
      grid(left_, y + 10, half, "Whole body", *p_.whole_body_grid, dose::kWholeBodyPagMrem);
    }
    if (p_.thyroid_grid) {
      grid(left_ + width_ / 2 + 8, y + 10, half,
           thyroidNotAssessed() ? "Child thyroid: not assessed (field data)" : "Child thyroid",
           *p_.thyroid_grid, dose::kThyroidPagMrem);
    }
  }

  cairo_t* cr_;
  const SummaryProjection& p_;
  SummaryInks inks_;
  SheetSize size_;
  SummaryLayout layout_;
  double left_;
  double width_;
};

std::string organName(bool whole_body) {
  return whole_body ? "whole-body" : "child-thyroid";
}

// The finite test comes first because a NaN is not less than zero and would pass the second one.
// Infinities are refused as well; zero is accepted.
void checkValue(std::vector<std::string>& problems, const ShownValue& v, const std::string& what) {
  if (!std::isfinite(v.value)) {
    problems.push_back("the " + what + " is not a number");
  } else if (v.value < 0) {
    problems.push_back("the " + what + " is negative (" + trimmed(v.shown) + ")");
  }
}

}  // namespace

// Gathers every problem instead of stopping at the first, so one message can name them all. An
// empty list means that the sheet may be drawn.
std::vector<std::string> summaryProblems(const SummaryProjection& p) {
  std::vector<std::string> problems;
  if (!p.results) {
    problems.push_back("the projection has no results");
    // The loop below reads through the optional, so nothing more can be checked without results.
    return problems;
  }
  for (int i = 0; i < kSummaryDistances; ++i) {
    const DistanceResults& r = (*p.results)[static_cast<std::size_t>(i)];
    const std::string at = " at " + distanceWords(i);
    for (const bool wb : {true, false}) {
      checkValue(problems, wb ? r.whole_body_rate_mrem_h : r.thyroid_rate_mrem_h,
                 organName(wb) + " dose rate" + at);
      checkValue(problems, wb ? r.whole_body_dose_mrem : r.thyroid_dose_mrem,
                 organName(wb) + " dose" + at);
      try {
        // Called only to see whether it throws; the words it returns are not used here. The
        // exception's text becomes part of the problem, between the organ and the distance.
        shownHoursWords((wb ? r.whole_body_hours : r.thyroid_hours).shown);
      } catch (const std::invalid_argument& e) {
        problems.push_back("the " + organName(wb) + " " + e.what() + at);
      }
    }
  }
  return problems;
}

// Needs no cairo context, so the places of the plot and the rose can be had without drawing.
// SheetDrawing uses this same result.
SummaryLayout summaryLayout(const SummaryProjection& p, Paper paper) {
  const SheetSize size = sheetSize(paper);
  const double width = size.width_pt - 2 * kSummaryMarginPt;
  SummaryLayout layout;
  const double plot_width = width * kPlotShareOfWidth;
  layout.plot.x = kSummaryMarginPt + kPlotLabelsPt;
  layout.plot.y = topOfPlot(p);
  // The labels' room comes out of the plot's own share of the width, so the rose's share starts
  // where the plot ends.
  layout.plot.width = plot_width - kPlotLabelsPt;
  layout.plot.height = kPlotHeightPt;
  layout.axis = doseAxisFor(p);
  const double rose_width = width - plot_width;
  // The arrow's tail can stand on any side, so the width or height available is shared by twice
  // the reach, 3.2 radii. When the height is the limit that gives (176 + 24) / 3.2 = 62.5 pt.
  layout.rose.radius_pt = std::min(rose_width, layout.plot.height + 24) / (2 * kRoseReach);
  layout.rose.centre_x_pt = kSummaryMarginPt + plot_width + rose_width / 2;
  // The centre is 176 / 2 - 6 = 82 pt below the plot's top, a little above its middle, as the
  // caption has to go beneath the rose.
  layout.rose.centre_y_pt = layout.plot.y + layout.plot.height / 2 - 6;
  return layout;
}

std::string sheetDrawnAt(std::time_t when) {
  std::tm tm{};
  // Fills the local tm, where plain localtime would hand out a buffer shared by the whole process.
  localtime_r(&when, &tm);
  char buf[48];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M %Z (machine's clock)", &tm);
  return buf;
}

// Throws FormsError both for a projection that cannot be shown and for a surface that cairo
// reports as failed, so a returned string is a finished PDF.
std::string renderSummaryPdf(const SummaryProjection& p, const SummaryOptions& options) {
  const std::vector<std::string> problems = summaryProblems(p);
  if (!problems.empty()) {
    std::string message = "no summary sheet: ";
    for (std::size_t i = 0; i < problems.size(); ++i) {
      message += (i > 0 ? "; " : "") + problems[i];
    }
    throw FormsError(message);
  }
  // Declared before the surface, and so destroyed after it: cairo holds its address and may write
  // to it for as long as the surface lives.
  std::string pdf;
  const SheetSize size = sheetSize(options.paper);
  // Captures nothing, so it converts to the plain function pointer cairo expects; the string
  // reaches it through the closure argument. Cairo delivers the file in pieces, which are appended
  // in order.
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  Surface surface(cairo_pdf_surface_create_for_stream(append, &pdf, size.width_pt, size.height_pt));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 "Personal TORVEX Emergency Director summary");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "txforms");
  {
    // The inner scope releases the context before the surface is finished.
    Context cr(cairo_create(surface.get()));
    SheetDrawing(cr.get(), p, options).draw();
    cairo_show_page(cr.get());
  }
  // Writes out what remains of the PDF, so it has to come before both the status check and the
  // return; without it the string could lack the end of the file.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw FormsError(std::string("the summary sheet could not be made: ") +
                     cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return pdf;
}

}  // namespace tx::forms
