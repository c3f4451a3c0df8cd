// Drawing the drill's sheets.
#include "drill/drill_sheets.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "drill/drill_tables.h"
#include "forms/cairo_handles.h"
#include "summary/summary_draw.h"

namespace tx::drill {
namespace {

using forms::Align;
using forms::drawText;

// Draws the drill's three PDF sheets with cairo and returns each as a string of bytes. Each public
// function builds one Pages object, starts a sheet with page(), asks row() for baselines to draw
// at, and ends with finish(), which hands over the bytes. Pages holds the shared state: the
// current height on the page, the heading to repeat and the growing PDF. page() must come before
// row(), and nothing may be drawn after finish(). Dose text comes from doseText, so the truth row
// is worded as in the CSV tables.
constexpr double kMarginPt = forms::kSummaryMarginPt;
constexpr double kBodyPt = 9;
constexpr double kSmallPt = 8;  // no text of a sheet is smaller
constexpr double kTitlePt = 14;
constexpr double kRowPt = 13;
// Height kept free for the drill text, once below the top margin and once above the bottom one.
// page() and row() both drop it when the drill text is empty, so the two must agree.
constexpr double kDrillBandPt = 20;

// In the order of the dose and ratio arrays, since the same index picks the heading and the value.
// A larger kDistances without new entries here would leave null pointers at the end.
constexpr const char* kDistanceHeads[kDistances] = {"0.3 mi", "1 mi", "2 mi", "5 mi", "10 mi"};

// A document of pages, each begun with the drill bands and a title, rows written down the
// page and a new page begun when the next row would not fit.
class Pages {
 public:
  // Keeps a reference to `look`, so the caller's SheetLook must outlive this object.
  Pages(const SheetLook& look, const std::string& title)
      : look_(look),
        inks_(forms::summaryInks(look.options.black)),
        size_(forms::sheetSize(look.options.paper)) {
    // Cairo calls this with each piece of the file. The bytes are binary and may hold zeros, so
    // the length given is used and not a terminator.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
      static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
      return CAIRO_STATUS_SUCCESS;
    };
    // Cairo keeps the address of pdf_ for its later writes, so a Pages object must stay where it
    // was built.
    surface_.reset(
        cairo_pdf_surface_create_for_stream(append, &pdf_, size_.width_pt, size_.height_pt));
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "txdrill");
    cr_.reset(cairo_create(surface_.get()));
  }

  cairo_t* cr() { return cr_.get(); }
  const forms::SummaryInks& inks() const { return inks_; }
  double width() const { return size_.width_pt - 2 * kMarginPt; }
  double left() const { return kMarginPt; }

  // A new page with its heading lines; the rows start below them.
  void page(const std::vector<std::string>& heading) {
    // A page is emitted only when the next one begins; the last one is left to finish().
    if (open_) {
      cairo_show_page(cr());
    }
    open_ = true;
    // Kept so that row() can repeat the same heading on a continuation page.
    heading_ = heading;
    y_ = kMarginPt;
    if (!look_.drill_text.empty()) {
      band(y_ + 12);
      band(size_.height_pt - kMarginPt - 2);
      y_ += kDrillBandPt;
    }
    forms::setInk(cr(), inks_.text);
    // Text is placed by its baseline, so y_ moves down by the title's size before drawing.
    // `heading` must hold at least the title; the lines after it are optional.
    y_ += kTitlePt;
    drawText(cr(), left(), y_, heading[0], kTitlePt, Align::Left, true);
    for (std::size_t i = 1; i < heading.size(); ++i) {
      y_ += kRowPt;
      drawText(cr(), left(), y_, heading[i], kBodyPt);
    }
    y_ += 8;
    rule();
  }

  // Room for `rows` rows, on a new page with the same heading when this one is full.
  double row(int rows = 1) {
    // The lowest baseline allowed, above the bottom margin and above the lower drill band when
    // there is one.
    const double bottom =
        size_.height_pt - kMarginPt - (look_.drill_text.empty() ? 0 : kDrillBandPt);
    // The whole block is tested at once, so its rows stay together on one page.
    if (y_ + rows * kRowPt > bottom) {
      page(heading_);
    }
    // Returns the first baseline and leaves y_ on the last one. With y_ at 100 and three rows it
    // returns 113 and leaves y_ at 139, so the next row falls at 152. The caller steps down by
    // kRowPt itself within the block.
    y_ += kRowPt;
    const double at = y_;
    y_ += (rows - 1) * kRowPt;
    return at;
  }

  // Leaves y_ on the line itself, as the next row() moves down before giving its baseline. The
  // text ink is put back because the grid colour would otherwise carry over to the rows.
  void rule() {
    y_ += 4;
    cairo_set_line_width(cr(), 0.5);
    forms::setInk(cr(), inks_.grid_lines);
    cairo_move_to(cr(), left(), y_);
    cairo_line_to(cr(), left() + width(), y_);
    cairo_stroke(cr());
    forms::setInk(cr(), inks_.text);
  }

  // Call once, at the end: it gives up the context and moves the bytes out.
  std::string finish() {
    if (open_) {
      cairo_show_page(cr());
    }
    cr_.reset();
    // Finishing writes the rest of the file through the append callback, so pdf_ is complete only
    // after this call and must not be moved out earlier.
    cairo_surface_finish(surface_.get());
    // Cairo keeps an error on the surface once it has happened, so this one check also catches
    // earlier failures, such as a surface that could not be created.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
      throw forms::FormsError(std::string("the drill sheets could not be made: ") +
                              cairo_status_to_string(cairo_surface_status(surface_.get())));
    }
    return std::move(pdf_);
  }

 private:
  // Leaves the drill ink set; page() sets the text ink again after its two bands.
  void band(double y) {
    forms::setInk(cr(), inks_.drill);
    drawText(cr(), left() + width() / 2, y, look_.drill_text, 11, Align::Centre, true);
  }

  const SheetLook& look_;
  forms::SummaryInks inks_;
  forms::SheetSize size_;
  // Declared before surface_ and cr_, so it is destroyed after them. If an exception ends the
  // drawing early, cairo may still write to this string while the surface is released.
  std::string pdf_;
  forms::Surface surface_;
  forms::Context cr_;
  bool open_ = false;
  double y_ = 0;
  std::vector<std::string> heading_;
};

std::string stepHeading(const Scenario& s, const StepData& d) {
  return "Step " + std::to_string(d.step) + " of " + std::to_string(s.steps.size()) + ": " +
         d.clock.time + " on " + d.clock.date + " (minute " + std::to_string(d.minute) + ")";
}

// Without a plant name the dash is left out as well.
std::string plantLine(const SheetLook& look, const Scenario& s) {
  return (look.plant.empty() ? std::string() : look.plant + " - ") + "drill \"" + s.name + "\"";
}

}  // namespace

std::string dataSheetsPdf(const Scenario& scenario, const std::vector<StepData>& data,
                          const SheetLook& look) {
  Pages pages(look, "Personal TORVEX drill data: " + scenario.name);
  cairo_t* cr = pages.cr();
  const double reading_right = pages.left() + 0.62 * pages.width();
  const double unit_left = reading_right + 6;
  const double note_left = pages.left() + 0.80 * pages.width();
  for (const StepData& d : data) {
    pages.page(
        {"CONTROLLERS' DATA - NOT FOR THE PLAYERS", plantLine(look, scenario),
         stepHeading(scenario, d),
         "At start-up the players set the clock to " + scenario.date + " " + scenario.time + "."});
    // Keeps 64 points to the left of the reading's right edge for the reading, which is drawn
    // right-aligned and grows towards the label.
    const double label_room = reading_right - pages.left() - 64;
    for (const Reading& r : d.readings) {
      // A label too long for its column goes on two rows, broken after its colon.
      const std::size_t colon = r.label.find(": ");
      // A long label with no ": " in it has no place to break and stays on one row.
      const bool two_rows =
          forms::textWidth(cr, r.label, kBodyPt) > label_room && colon != std::string::npos;
      double y = pages.row(two_rows ? 2 : 1);
      if (two_rows) {
        // The colon stays on the first row and the space after it is dropped: "channel A: count
        // rate" gives "channel A:" and "count rate". The reading, unit and note then stand on the
        // second row, because y has moved down.
        drawText(cr, pages.left(), y, r.label.substr(0, colon + 1), kBodyPt);
        y += kRowPt;
        drawText(cr, pages.left() + 8, y, r.label.substr(colon + 2), kBodyPt);
      } else {
        drawText(cr, pages.left(), y, r.label, kBodyPt);
      }
      if (!r.text.empty()) {
        drawText(cr, reading_right, y, r.text, kBodyPt + 1, Align::Right, true);
        drawText(cr, unit_left, y, r.unit, kBodyPt);
      }
      if (!r.note.empty()) {
        const std::string note = r.refused ? "SCREENS REFUSE: " + r.note : r.note;
        // With no reading to show, the note starts in the reading's place, 8 points clear of the
        // longest one-row label that was measured to fit.
        drawText(cr, r.text.empty() ? reading_right - 56 : note_left, y, note, kSmallPt);
      }
    }
  }
  return pages.finish();
}

std::string answerKeyPdf(const Scenario& scenario, const std::vector<StepData>& data,
                         const std::vector<KeyStep>& key, const SheetLook& look) {
  Pages pages(look, "Personal TORVEX drill answer key: " + scenario.name);
  cairo_t* cr = pages.cr();
  const double method_width = 0.19 * pages.width();
  // Both dose groups share what the method column leaves. With five distances that is ten columns,
  // each 8.1% of the width, and the right edge of column 9 meets the right margin.
  const double column = (pages.width() - method_width) / (2 * kDistances);
  const auto columnRight = [&](int i) { return pages.left() + method_width + (i + 1) * column; };
  for (const KeyStep& k : key) {
    // Steps count from 1 and the data are indexed from 0, so `data` must hold every step in order,
    // including those without a release: step 3 reads data[2].
    const StepData& d = data[static_cast<std::size_t>(k.step - 1)];
    char duration[64];
    std::snprintf(duration, sizeof duration, "doses over the release of %.2g h (mrem)",
                  static_cast<double>(k.duration_h));
    pages.page({"ANSWER KEY - NOT FOR THE PLAYERS", plantLine(look, scenario),
                stepHeading(scenario, d) + ", " + duration});
    double y = pages.row();
    drawText(cr, pages.left() + method_width + kDistances * column / 2, y, "Whole body", kBodyPt,
             Align::Centre, true);
    drawText(cr, pages.left() + method_width + kDistances * column * 1.5, y, "Child thyroid",
             kBodyPt, Align::Centre, true);
    y = pages.row();
    drawText(cr, pages.left(), y, "Source method", kBodyPt, Align::Left, true);
    for (int i = 0; i < 2 * kDistances; ++i) {
      drawText(cr, columnRight(i) - 1, y, kDistanceHeads[i % kDistances], kSmallPt, Align::Right);
    }
    // Fills one row of dose columns, asking `text` for each column from left to right: whole body
    // first, then thyroid, each by distance.
    const auto doses = [&](double at, const std::function<std::string(int)>& text) {
      for (int i = 0; i < 2 * kDistances; ++i) {
        const std::string t = text(i);
        drawText(cr, columnRight(i) - 1, at, t, kSmallPt, Align::Right);
      }
    };
    y = pages.row();
    drawText(cr, pages.left(), y, "Scenario's truth", kBodyPt, Align::Left, true);
    doses(y, [&](int i) {
      // Column 7, for example, is past the five whole-body columns and gives index 2, the thyroid
      // dose at 2 miles.
      const auto at = static_cast<std::size_t>(i % kDistances);
      return doseText(i < kDistances ? k.true_whole_body_dose_mrem[at]
                                     : k.true_thyroid_dose_mrem[at]);
    });
    // Each road on two rows: its method across the sheet, then what it gives back and its
    // doses, so that no name runs into a column.
    for (const KeyRoad& r : k.roads) {
      const std::vector<std::string> headline =
          forms::wrapped(cr, r.headline, kSmallPt, pages.width() - 8);
      // One row for the method, one for the doses and one for each line of the headline. With two
      // headline lines and a first baseline of 100, the headline falls at 113 and 126 and the
      // doses at 139, the last of the four rows reserved.
      y = pages.row(2 + static_cast<int>(headline.size()));
      drawText(cr, pages.left(), y, r.method, kBodyPt, Align::Left, true);
      for (const std::string& line : headline) {
        y += kRowPt;
        drawText(cr, pages.left() + 8, y, line, kSmallPt);
      }
      const double under = y + kRowPt;
      // A failed road has no doses to show, so the reason takes their row.
      if (!r.failure.empty()) {
        drawText(cr, pages.left() + 8, under, "not run: " + r.failure, kSmallPt);
        continue;
      }
      if (r.release_rate_back_ci_s > 0) {
        char back[64];
        std::snprintf(back, sizeof back, "gives back %.3g Ci/s",
                      static_cast<double>(r.release_rate_back_ci_s));
        drawText(cr, pages.left() + 8, under, back, kSmallPt);
      }
      doses(under, [&](int i) {
        const auto at = static_cast<std::size_t>(i % kDistances);
        return i < kDistances ? r.whole_body_dose[at] : r.thyroid_dose[at];
      });
    }
  }
  return pages.finish();
}

std::string markingPdf(const Scenario& scenario, const Marking& marking, const SheetLook& look) {
  Pages pages(look, "Personal TORVEX drill marking: " + scenario.name);
  cairo_t* cr = pages.cr();
  char factor[64];
  std::snprintf(factor, sizeof factor, "flagged beyond a factor of %.3g of the key",
                static_cast<double>(scenario.factor));
  int departs = 0;
  for (const MarkedProjection& p : marking.projections) {
    // Adds 1 for each flagged projection, as a bool counts as 0 or 1.
    departs += p.departs;
  }
  pages.page({"DRILL MARKING - AFTER-ACTION REVIEW", plantLine(look, scenario),
              std::to_string(marking.projections.size()) + " projections, " +
                  std::to_string(departs) + " departing from the key; " + factor});
  // The time line: a row a step, the projections made in it.
  double y = pages.row();
  drawText(cr, pages.left(), y, "Time line", kBodyPt, Align::Left, true);
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    const StepClock clock = stepClock(scenario, step.minute);
    std::string made;
    for (const MarkedProjection& p : marking.projections) {
      if (p.step == static_cast<int>(i + 1)) {
        // Takes the five characters after the first space, so 14:32:07 there prints as 14:32. With
        // no space, find() gives npos, adding 1 wraps it to 0, and the first five characters are
        // used.
        made += (made.empty() ? "" : ", ") + p.made.substr(p.made.find(' ') + 1, 5) + " " +
                p.method + (p.departs ? " (departs)" : "");
      }
    }
    // The text starts a quarter of the way across, so it is wrapped to the other three quarters.
    // It is wrapped before row() is called because the number of lines decides how much room to
    // ask for.
    const std::vector<std::string> lines =
        forms::wrapped(cr, made.empty() ? "no projection" : made, kSmallPt, pages.width() * 0.75);
    y = pages.row(static_cast<int>(lines.size()));
    drawText(cr, pages.left(), y, "Step " + std::to_string(i + 1) + "  " + clock.time, kBodyPt);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      drawText(cr, pages.left() + pages.width() * 0.25, y + l * kRowPt, lines[l], kSmallPt);
    }
  }
  // Each projection, the departures first.
  for (const bool departing : {true, false}) {
    for (const MarkedProjection& p : marking.projections) {
      if (p.departs != departing) {
        continue;
      }
      std::vector<std::string> lines;
      const std::string where =
          p.step > 0 ? "step " + std::to_string(p.step) : std::string("outside the time line");
      lines.push_back(p.made + ", " + where + ": " + p.method + ", " + p.height + ", classes " +
                      p.elevated_class + "/" + p.ground_class + " (elevated/ground)");
      lines.push_back("meteorology typed: " + p.meteorology);
      char rate[48] = "";
      if (p.release_rate_ci_s) {
        std::snprintf(rate, sizeof rate, "; release rate %.3G Ci/s",
                      static_cast<double>(*p.release_rate_ci_s));
      }
      lines.push_back("readings typed: " + p.readings + rate);
      // A projection outside the time line has step 0 and no key beside it, so the comparison
      // lines are left out.
      if (p.step > 0) {
        std::string ratios = "whole-body dose / key (" + p.compared_with + "):";
        for (int i = 0; i < kDistances; ++i) {
          const auto& r = p.ratio[static_cast<std::size_t>(i)];
          char buf[48];
          std::snprintf(buf, sizeof buf, " %s %.2G;", kDistanceHeads[i],
                        static_cast<double>(r.value_or(0)));
          // A distance without a ratio prints a dash; the zero formatted into buf for it is not
          // used.
          ratios += r ? std::string(buf) : std::string(" ") + kDistanceHeads[i] + " -;";
        }
        lines.push_back(ratios);
        lines.push_back("players: " + p.headline);
        lines.push_back("key: " + (p.key_headline.empty() ? std::string("-") : p.key_headline));
      }
      for (const std::string& reason : p.reasons) {
        lines.push_back("DEPARTS: " + reason);
      }
      // Bold rows: the heading and the reasons for a departure, the latter in the drill's ink.
      struct Row {
        std::string text;
        bool bold;
        bool flag;
      };
      std::vector<Row> shown;
      for (std::size_t l = 0; l < lines.size(); ++l) {
        // The reasons are known here only by the word put before them above, so the two must
        // change together.
        const bool flag = lines[l].starts_with("DEPARTS");
        const double size = l ? kSmallPt : kBodyPt;
        // Measured in the size and weight of the line, less the 8 points by which later rows are
        // indented. A wrapped heading's second row is measured at 9 points but drawn at 8, so it
        // still fits.
        for (const std::string& w :
             forms::wrapped(cr, lines[l], size, pages.width() - 8, l == 0 || flag)) {
          shown.push_back({w, l == 0 || flag, flag});
        }
      }
      // The extra row is a blank one above the block. It is counted in the request, so the gap and
      // the block move to a new page together.
      y = pages.row(static_cast<int>(shown.size()) + 1) + kRowPt;
      for (std::size_t l = 0; l < shown.size(); ++l) {
        forms::setInk(cr, shown[l].flag ? pages.inks().drill : pages.inks().text);
        drawText(cr, pages.left() + (l ? 8 : 0), y + l * kRowPt, shown[l].text,
                 l ? kSmallPt : kBodyPt, Align::Left, shown[l].bold);
      }
      // The last row may have been a reason in the drill's ink, which would carry over to the rows
      // that follow.
      forms::setInk(cr, pages.inks().text);
    }
  }
  for (const std::string& w : marking.warnings) {
    y = pages.row();
    drawText(cr, pages.left(), y, "record: " + w, kSmallPt);
  }
  return pages.finish();
}

}  // namespace tx::drill
