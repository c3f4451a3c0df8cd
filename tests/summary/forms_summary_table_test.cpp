// The summary sheet of projections made through the programs headless (each a case file's
// road), drawn from their record entries as the spool draws it, read back with pdftotext:
// the headline and the timing say what the projection supports and nothing more, and every
// sheet, in colour and black ink, on Letter and A4, keeps its text at 8 pt or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case/case_plan.h"
#include "case/case_run.h"
#include "summary/summary_geometry.h"
#include "summary/summary_record.h"
#include "summary/summary_sheet.h"
#include "tests/forms_raster.h"
#include "tests/support/pdf_text.h"

namespace tx::forms {
namespace {

using record::Json;
using test::PdfWord;

// DejaVu Sans sets its ascent and descent in 1.164 of its size: a word's box is that high.
constexpr double kBoxPerPoint = 1.164;

// The met lines land under [step.met], and the source text is appended raw after them, so it must
// open its own [step.source] table. Both strings must end their last line with a newline, or the
// next table header would run into a value.
std::string caseText(const std::string& met, const std::string& source) {
  return "format = 1\n[start]\ndate = \"06-15-1990\"\ntime = \"15:00\"\nmonitor = \"monochrome\"\n"
         "printer = false\n[[step]]\n[step.met]\n" +
         met + source;
}

// Class F both levels, from 0 (the plume goes to S), at `mph` aloft and at 10 m.
std::string classF(const char* mph) {
  // The speed is pasted in as text, so "1" reaches the case as typed. One class is written for
  // both levels through ground_same, and classFrom relies on the quoted "F" standing in this text.
  return std::string("wind_direction_100m = 0\nwind_direction_10m = 0\nwind_speed_100m = ") + mph +
         "\nwind_speed_10m = " + mph +
         "\nstability_method = 1\nelevated_title = \"F\"\nground_same = true\n";
}

std::string classFrom(const char* letter, const char* mph) {
  std::string met = classF(mph);
  // The search takes in the quotes, so three characters are replaced. If classF stopped writing
  // "F" in quotes, find would give npos and replace would throw std::out_of_range.
  met.replace(met.find("\"F\""), 3, std::string("\"") + letter + "\"");
  return met;
}

// The name goes to the case reader and, with the ink's name added, becomes the PDF's file name, so
// it must be unique and fit for a path. Both lists are matched as exact, case-sensitive
// substrings: "CHILD THYROID" can be forbidden while "Child thyroid: not assessed" is required.
struct SheetCase {
  const char* name;
  std::string text;
  std::vector<std::string> said;   // in the sheet's text, blanks folded
  std::vector<std::string> never;  // nowhere on it
};

// The expected phrases hold numbers that can be checked by hand. At 1 mph the plume needs 0.3 h,
// or 18 min, to reach 0.3 mile; 35 mrem against a guide of 5 rem is 35 / 5000, or 0.7 %. A change
// to a case's input therefore means working out its phrases again.
std::vector<SheetCase> sheetCases() {
  // Shared by the first and the last case, so a change here moves the expectations of both. The
  // typed duration of 1 h is what divides the distances: 5 and 10 miles would need 1.2 h and 3.4
  // h, so they belong in the "only if the release continued" sentence and not in the headline.
  const std::string ground_1h =
      "[step.source]\nmethod = \"ground\"\ntotal_air_concentration = 0.2\n"
      "release_flow_rate = 5000\n[step.duration]\nhours = 1\nminutes = 0\n";
  return {
      {"ground-1h-class-F",
       caseText(classF("1"), ground_1h),
       {"CHILD THYROID 5 REM EXCEEDED at 0.3, 1 and 2 miles from the 1-hour release, sector S",
        "Only if the release continued beyond 1 h at this rate would the child thyroid guide (5 "
        "rem) be reached at 5 and 10 miles, after 1.2 h and 3.4 h.",
        "Release duration 1 h, as typed.", "Heavy arc: a guide exceeded as far as 2 miles",
        "Sector S shaded; SSE, SSW lighter (orientation)",
        "2 h at 2 miles, 5 h at 5 miles and 10 h at 10 miles; the doses come only after the plume "
        "arrives."},
       {"reached in", "EXCEEDED at 0.3, 1, 2, 5"}},
      {"field-area-survey",
       caseText(classF("5"),
                "[step.source]\nmethod = \"field\"\nmonitoring_method = 2\ndistance = 2\n"
                "dose_rate = 500\nshutdown_choice = \"2\"\nduration = 3\nrelease_type = 2\n"),
       {"Child thyroid: not assessed \u2014 field readings carry no radioiodine information.",
        "child thyroid not assessed",
        "Area survey: 500 mR/h at 2 miles, taken as a ground release \u2192 25.99 Ci/s "
        "back-calculated",
        "Release duration 3 h, as typed."},
       {"CHILD THYROID", "reached in", "Child thyroid 5 rem over the release"}},
      {"manual-mix-no-iodine",
       caseText(classF("2"),
                "[step.source]\nmethod = \"elevated\"\nstack_location = 3\n"
                "stack_flowrate = 50000\n[step.source.mix]\nkr85 = 0.00577\nkr85m = 0.00692\n"
                "kr87 = 0.0113\nkr88 = 0.016\nxe133 = 0.0295\nxe133m = 0.000688\n"
                "xe135 = 0.0286\nxe135m = 0.000455\n"),
       {"no radioiodine in the mix as typed: child-thyroid dose 0",
        "Manual isotopic mix of the elevated release", "Kr 85 (uCi/cc) 0.00577",
        "Not drawn: All child-thyroid doses 0: no radioiodine in the mix as typed"},
       {"not assessed", "Child thyroid 5 rem over the release"}},
      {"elevated-0-at-0.3-mile",
       caseText(classFrom("E", "1"),
                "[step.source]\nmethod = \"elevated\"\nstack_location = 1\n"
                "monitor_value = 100000\nstack_flowrate = 100000\nconversion_factor = 150\n"
                "shutdown_choice = \"1\"\n"),
       {"CHILD THYROID 5 REM EXCEEDED at 2, 5 and 10 miles from the 2-hour release",
        "Release duration not known: 2 hours assumed.",
        "Stack monitor channel A: 100,000 counts/s, 100,000 cfm, conversion factor 150,"},
       {"out to", "EXCEEDED at 0.3"}},
      {"duration-not-known",
       caseText(classFrom("D", "10"),
                "[step.source]\nmethod = \"elevated\"\nstack_location = 1\nmonitor_value = 1000\n"
                "stack_flowrate = 100000\nconversion_factor = 150\nshutdown_choice = \"1\"\n"),
       {"All projected doses below the guides for the 2-hour release; highest 35 mrem child "
        "thyroid at 2 miles (0.7 % of 5 rem)",
        "Release duration not known: 2 hours assumed."},
       {"EXCEEDED"}},
      {"design-basis-pwr-loca",
       caseText(classF("1"),
                "[step.source]\nmethod = \"design-basis\"\nplant = \"P\"\naccident = 3\n"),
       {"PWR loss-of-coolant accident (design basis), ground release",
        "Release duration 2 h, the design basis's own."},
       {}},
      {"design-basis-steamline-break",
       caseText(classF("1"),
                "[step.source]\nmethod = \"design-basis\"\nplant = \"B\"\naccident = "
                "5\n"),
       {"the release of under 1 minute", "Release duration under 1 min, the design basis's own.",
        "BWR steamline break outside the reactor building (design basis)"},
       {}},
      {"far-below-the-guides",
       caseText(classFrom("A", "20"),
                "[step.source]\nmethod = \"ground\"\n"
                "total_air_concentration = 1e-12\nrelease_flow_rate = 10\n"),
       {"All projected doses below the guides for the 2-hour release; highest",
        "No guide exceeded over the release"},
       {"EXCEEDED", "Heavy arc"}},
      {"plume-at-1-mph",
       caseText(classF("1"), ground_1h),
       {"Plume arrival at 1 mph (distance \u00F7 wind speed): 18 min at 0.3 mile, 1 h at 1 mile"},
       {}},
  };
}

// The record entries of the case's road.
std::vector<Json> entriesOf(const SheetCase& c) {
  // Reading checks the text and running makes the projection; the run takes the checked case, not
  // the text.
  const cases::CheckedCase checked = cases::readCase(c.text, c.name);
  // A refused case is recorded as a failure with its field and allowed range, and the empty list
  // tells the test to pass on to the next case.
  if (checked.refused) {
    ADD_FAILURE() << c.name << ": " << checked.refused->field << " " << checked.refused->range;
    return {};
  }
  const cases::CaseRun run = cases::runCase(checked);
  // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  // The entries are handed back even when the run reports a failure.
  EXPECT_EQ(run.failure, "") << c.name;
  return run.entries;
}

// Every word that stands in the plot lies wholly inside its frame and clear of every
// marker of the two series.
void expectPlotWordsClear(const std::vector<PdfWord>& words, const SummaryProjection& p,
                          Paper paper, const std::string& name) {
  // The frame and axis come from the layout for this projection and paper, so the paper must be
  // the one the PDF was drawn on.
  const SummaryLayout layout = summaryLayout(p, paper);
  const BoxPt& area = layout.plot;
  std::vector<PlotPoint> marks;
  // Two markers stand at each distance, whole body and thyroid. The results must be present, as
  // they are dereferenced unchecked.
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    for (const ShownValue* dose :
         {&(*p.results)[i].whole_body_dose_mrem, &(*p.results)[i].thyroid_dose_mrem}) {
      marks.push_back(plotPoint(area, layout.axis, kSummaryDistanceMiles[i], dose->value));
    }
  }
  constexpr double kMarkHalfPt = 4.8;  // the marker with its white ring
  for (const PdfWord& w : words) {
    // A word belongs to the plot if its centre lies in the frame; its whole box is then held to
    // the frame. Axis labels, whose centres lie outside, are passed over.
    const double x = (w.x_min + w.x_max) / 2;
    const double y = w.yCentre();
    // The plot's coordinates hold for page 1, so a word at the same place on a later page must not
    // be compared with them.
    if (w.page != 1 || x < area.x || x > area.x + area.width || y < area.y ||
        y > area.y + area.height) {
      continue;
    }
    EXPECT_TRUE(w.x_min >= area.x && w.x_max <= area.x + area.width && w.y_min >= area.y &&
                w.y_max <= area.y + area.height)
        << name << ": \"" << w.text << "\" crosses the plot's frame";
    for (const PlotPoint& m : marks) {
      // The marker is taken as a square of 9.6 pt a side. A word is clear if it lies wholly to one
      // side of that square, left, right, above or below; touching its edge counts as over it.
      const bool clear = w.x_max < m.x_pt - kMarkHalfPt || w.x_min > m.x_pt + kMarkHalfPt ||
                         w.y_max < m.y_pt - kMarkHalfPt || w.y_min > m.y_pt + kMarkHalfPt;
      EXPECT_TRUE(clear) << name << ": \"" << w.text << "\" over the marker at " << m.x_pt << ", "
                         << m.y_pt;
    }
  }
}

std::string written(const std::string& name, const std::string& pdf) {
  // The folder is fixed when the test is built and is not a scratch folder: the sheets stay there
  // after the run, and a later run writes over those of the same name.
  const std::filesystem::path dir = std::filesystem::path(TX_SHEETS_DIR);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / (name + ".pdf")).string();
  // The stream is a temporary, closed at the end of this statement, so the PDF is complete on disk
  // before its path goes to the readers. Binary mode keeps the bytes as rendered.
  std::ofstream(file, std::ios::binary) << pdf;
  return file;
}

TEST(SummaryTable, EachSheetSaysWhatItsProjectionSupportsAndKeepsItsTextLegible) {
  // Both papers with both inks, four sheets to a case; the second option is true for black ink.
  const struct {
    const char* name;
    SummaryOptions options;
  } inks[] = {{"letter-colour", {Paper::Letter, false}},
              {"a4-black", {Paper::A4, true}},
              {"letter-black", {Paper::Letter, true}},
              {"a4-colour", {Paper::A4, false}}};
  for (const SheetCase& c : sheetCases()) {
    const std::vector<Json> entries = entriesOf(c);
    if (entries.empty()) {
      continue;
    }
    // One projection serves the four sheets, so differences between them come from paper and ink
    // alone.
    const SummaryProjection p = projectionFromEntries(entries, "the record", std::nullopt);
    for (const auto& ink : inks) {
      const std::string name = std::string(c.name) + "-" + ink.name;
      const std::string file = written(name, renderSummaryPdf(p, ink.options));
      const std::string text = test::sheetText(file);
      for (const std::string& said : c.said) {
        EXPECT_NE(text.find(said), std::string::npos) << name << ": " << said << "\nin: " << text;
      }
      for (const std::string& never : c.never) {
        EXPECT_EQ(text.find(never), std::string::npos) << name << ": " << never;
      }
      const std::vector<PdfWord> words = test::pdfWords(file);
      // Must stop the test here: min_element on an empty list returns its end, which the next
      // statement would dereference.
      ASSERT_FALSE(words.empty()) << name;
      const PdfWord smallest = *std::min_element(
          words.begin(), words.end(),
          [](const PdfWord& a, const PdfWord& b) { return a.y_max - a.y_min < b.y_max - b.y_min; });
      // Turns the height of the word's box back into a type size: a box 9.312 pt high is 9.312 /
      // 1.164 = 8 pt text.
      const double smallest_pt = (smallest.y_max - smallest.y_min) / kBoxPerPoint;
      RecordProperty(name + ".smallest_text_pt", std::to_string(smallest_pt));
      std::printf("%-44s smallest text %.2f pt (\"%s\")\n", name.c_str(), smallest_pt,
                  smallest.text.c_str());
      // The 0.05 pt allows for rounding in the box's coordinates: a box down to about 9.254 pt
      // high still passes.
      EXPECT_GE(smallest_pt, 8.0 - 0.05) << name << ": \"" << smallest.text << "\"";
      expectPlotWordsClear(words, p, ink.options.paper, name);
      test::forms::expectFiveMillimetresInside(file, name);
    }
  }
}

}  // namespace
}  // namespace tx::forms
