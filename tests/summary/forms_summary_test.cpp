// The Emergency Director's summary sheet: its words, as poppler reads them; its marks on a
// 150 dpi PNG rendering, where the axes and the compass put them; its margins; and the
// projections it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "summary/summary_sheet.h"
#include "summary/summary_words.h"
#include "tests/forms_raster.h"
#include "tests/forms_summary_cases.h"
#include "tests/support/files.h"
#include "tests/support/pdf_text.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;

using test::PdfWord;
using test::ScratchFolder;
using test::sheetText;

// The file lies in the caller's scratch folder, and a name used again is written over. That suits
// the loops below, which render each sheet before they write the next.
std::string written(const ScratchFolder& dir, const std::string& name, const SummaryProjection& p,
                    const SummaryOptions& options = {}) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary) << renderSummaryPdf(p, options);
  return path;
}

// The exponent of a decade label "1E+NN" or "1E-NN"; none for any other word.
std::optional<int> decadeExponent(const std::string& word) {
  // Exactly five characters are asked for first, which makes the indexed reads after it valid and
  // keeps out doses such as "1.99E-02". The casts are needed because isdigit is undefined for a
  // negative char.
  if (word.size() != 5 || word.compare(0, 2, "1E") != 0 || (word[2] != '+' && word[2] != '-') ||
      !std::isdigit(static_cast<unsigned char>(word[3])) ||
      !std::isdigit(static_cast<unsigned char>(word[4]))) {
    return std::nullopt;
  }
  // The sign goes along with the digits: "1E-04" leaves "-04", read in base 10 as -4, and "1E+02"
  // gives 2.
  return std::stoi(word.substr(2));
}

// --- Words ------------------------------------------------------------------------------

TEST(SummaryWords, HoursInWordsAsTheScreenShowsThem) {
  // The screen's hours are five characters wide with two decimals, padded with a blank. The words
  // drop the padding and the trailing zeros, so " 5.00" becomes "5" while "18.12" stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"14.20", "14.2"}, {"50.00", "50"},    {" 5.00", "5"},  {"99.00", "99"},
      {" 0.50", "0.5"},  {"18.12", "18.12"}, {"10.00", "10"},
  };
  for (const auto& [shown, words_text] : cases) {
    EXPECT_EQ(shownHoursWords(shown), std::optional<std::string>(words_text)) << shown;
  }
  // "> 99" is a valid reading that carries no number, so it gives nullopt; text that is not in the
  // screen's form throws instead. Callers can thus tell "beyond the range" from "malformed".
  EXPECT_EQ(shownHoursWords("> 99"), std::nullopt);
  // Near misses count as malformed too: "1.5" has one decimal, ".50" lacks its leading digit and
  // "-3.00" is negative.
  for (const char* refused : {"", "7.61E+08", "abc", "1.5", "-3.00", "%100.00", ".50"}) {
    EXPECT_THROW(shownHoursWords(refused), std::invalid_argument) << refused;
  }
}

TEST(SummaryWords, TimesUnderAnHourInMinutesNeverLaterThanComputed) {
  // Times are cut, not rounded: 0.3666 h is 21.996 min and must read "21 min", and 1.29 h reads
  // "1.2 h". A positive time below a minute gets words of its own so that it does not read as 0
  // min, and values far out of range give words instead of a number.
  const std::pair<double, const char*> cases[] = {
      {0.001, "under 1 min"},
      {0.04, "2 min"},
      {0.3666, "21 min"},
      {0.99, "59 min"},
      {1.0, "1 h"},
      {1.29, "1.2 h"},
      {3.41, "3.4 h"},
      {10.0, "10 h"},
      {99.99, "99.9 h"},
      {-1e30, "an unstated time"},
      {1e300, "an unstated time"},
  };
  for (const auto& [hours, words_text] : cases) {
    EXPECT_EQ(timeWords(hours), words_text) << hours;
  }
}

// A ground release of 1 hour, 0.2 uCi/cc at 5,000 cfm, class F, 1 mph: the thyroid guide
// is exceeded near the plant only; farther out it would be reached only if the release
// went on.
SummaryProjection oneHourClassF() {
  // The wind is from 0 degrees, which puts the affected sector at S, as the expected headline
  // says.
  dose::SourceTerm s;
  s.ground_release_rate_ci_s = dose::concentrationReleaseRate(0.2f, 5000);
  s.mixture_dose_factor = dose::kMeasuredMixtureDoseFactor;
  s.flow_rate_cfm = 5000;
  SummaryProjection p =
      f::summaryOf({dose::Method::GroundConcentration, s, 'F', 1, 0, 1.0f, ResultKind::Plain});
  // Set on the finished projection, because the sheet's wording depends on them: "as typed" is
  // expected from a duration whose source is Typed.
  p.method = SourceMethod::GroundConcentration;
  p.duration_from = DurationSource::Typed;
  return p;
}

TEST(SummaryWords, TheHeadlineAndTimingSayOnlyWhatTheProjectionSupports) {
  // The field-data case starts from the same release, then loses what a field reading cannot give.
  // The zero thyroid doses alone would read as a result below the guide; the NotAssessed indicator
  // is what has to keep the words from saying so.
  SummaryProjection field = oneHourClassF();
  field.result_kind = ResultKind::FieldData;
  field.iodine = IodineIndicator::NotAssessed;
  for (auto& r : *field.results) {
    r.thyroid_rate_mrem_h = f::rate(0);
    r.thyroid_dose_mrem = f::rate(0);
    // The value and its text must agree: 100 lies past the 99 hours that the screen can show,
    // hence "> 99".
    r.thyroid_hours = {100, "> 99"};
  }
  // Here the doses are left as they are and just the indicator changes, so the expected sentence
  // about the mix must come from the indicator.
  SummaryProjection no_iodine = f::workedExample();
  no_iodine.iodine = IodineIndicator::NoneInMix;
  // Stands for an entry that records neither the duration, nor where it came from, nor the iodine
  // indicator. The words must then admit the gap and not fall back on an assumed 2 hours.
  SummaryProjection older = f::workedExample();
  older.duration_h = "";
  older.duration_from.reset();
  older.iodine.reset();
  const struct {
    const char* name;
    SummaryProjection p;
    std::vector<std::string> said;
    std::vector<std::string> never;
  } cases[] = {
      {"1 hour, class F",
       oneHourClassF(),
       {"CHILD THYROID 5 REM EXCEEDED at 0.3, 1 and 2 miles from the 1-hour release, sector S",
        "Only if the release continued beyond 1 h at this rate would the child thyroid guide "
        "(5 rem) be reached at 5 and 10 miles",
        "Release duration 1 h, as typed.",
        "Plume arrival at 1 mph (distance \u00F7 wind speed): 18 min at 0.3 mile, 1 h at 1 mile, 2 "
        "h at 2 miles, 5 h at 5 miles and 10 h at 10 miles"},
       {"reached in", "EXCEEDED at 0.3, 1, 2, 5"}},
      {"field data",
       field,
       {"child thyroid not assessed",
        "Child thyroid: not assessed \u2014 field readings carry no radioiodine information."},
       {"CHILD THYROID", "Child thyroid 5 rem over the release"}},
      {"a mix without iodine",
       no_iodine,
       {"All projected doses below the guides for the 2-hour release",
        "no radioiodine in the mix as typed: child-thyroid dose 0"},
       {"not assessed"}},
      {"far below the guides",
       f::workedExample(),
       {"All projected doses below the guides for the 2-hour release; highest 35 mrem child "
        "thyroid at 2 miles (0.7 % of 5 rem)",
        "Release duration not known: 2 hours assumed."},
       {"EXCEEDED"}},
      {"design basis, steamline break", f::groundDesignBasis(), {"the design basis's own"}, {}},
      {"an older entry",
       older,
       {"Release duration not recorded: timing within the release not stated.",
        "for the release (its duration not recorded)"},
       {"Over the release"}},
  };
  for (const auto& c : cases) {
    const SheetWords w = sheetWords(c.p);
    // Headline and statements are joined with line breaks, so a phrase cannot be matched across
    // the end of one statement and the start of the next.
    std::string all = w.headline;
    for (const std::string& s : w.statements) {
      all += "\n" + s;
    }
    for (const std::string& said : c.said) {
      EXPECT_NE(all.find(said), std::string::npos) << c.name << ": " << said << "\nin: " << all;
    }
    for (const std::string& never : c.never) {
      EXPECT_EQ(all.find(never), std::string::npos) << c.name << ": " << never << "\nin: " << all;
    }
  }
}

// --- The sheets of the worked example and the ground case ----------------------------------

TEST(SummarySheet, TimingAndResultsInTheSheetsText) {
  ScratchFolder dir;
  // In a row, the rate, dose and hours of the whole body come first, then those of the thyroid.
  // The doses are the rates over 2 hours: 1.99E-02 mrem/h gives 3.98E-02 mrem. Wind from 90
  // degrees carries the plume to the opposite sector, W.
  const std::string worked = sheetText(written(dir, "worked.pdf", f::workedExample()));
  for (const char* expected : {
           "All projected doses below the guides for the 2-hour release",
           // 1 mile: the rates, the doses and the hours of the result screen.
           "1 mile 1.99E-02 3.98E-02 > 99 7.97E+00 1.59E+01 > 99",
           "0.3 mile 6.69E-08 1.34E-07 > 99 2.68E-05 5.35E-05 > 99",
           "Elevated release",
           "Projection made: 06-15-1990 21:15 (operator's clock)",
           "Record 20261223T170000Z-4242-1",
           "Wind from: 90°",
           "Affected sector: W",
           "Stability class: D/NEUTRAL",
           "Stack flow rate: 100000 cfm",
           "Source of the release: Stack monitor channel A: 1,000 counts/s",
           "Release duration: 2 h",
           "sensitivity only, the doses with class C or E instead of D",
       }) {
    EXPECT_NE(worked.find(expected), std::string::npos) << expected << "\nin: " << worked;
  }
  // The hours follow from the guide: 5000 mrem at 2.76E+02 mrem/h takes about 18.12 h, which the
  // sentence cuts to 18.1 h. The whole body at 4.03 mrem/h would need some 248 h to reach 1000
  // mrem, so its column shows "> 99".
  const std::string ground = sheetText(written(dir, "ground.pdf", f::groundDesignBasis()));
  for (const char* expected : {
           "at 0.3 and 1 miles, after 18.1 h and 60.4 h.",
           "Ground release, using design-basis source terms",
           "0.3 mile 4.03E+00 8.07E+00 > 99 2.76E+02 5.52E+02 18.12",
           "Affected sector: SW",
           "Release flow rate: 2.35E+07 cfm",
           "the doses with class F instead of G",
       }) {
    EXPECT_NE(ground.find(expected), std::string::npos) << expected << "\nin: " << ground;
  }
  // This projection has no drill text, so no banner may appear; everyPart sets one for the
  // opposite check.
  EXPECT_EQ(ground.find("DRILL"), std::string::npos);
}

// The dose axis as the sheet labels it: the lowest and highest decade written left of the
// plot.
DoseAxis labelledAxis(const std::vector<PdfWord>& sheet_words, const BoxPt& plot) {
  // Starts as an inverted range, so the first label found sets both ends. With no label at all the
  // low end stays above the high one, which the caller's ASSERT_LT catches.
  DoseAxis axis{100, -100};
  for (const auto& w : sheet_words) {
    const std::optional<int> decade = decadeExponent(w.text);
    // The labels at the ends of the axis reach a little beyond the plot, hence the 10 pt above and
    // below. Asking for the word to end left of the plot leaves out text written inside it.
    if (decade && w.x_max < plot.x && w.y_min > plot.y - 10 &&
        w.y_max < plot.y + plot.height + 10) {
      const int e = *decade;
      axis.low_exponent = std::min(axis.low_exponent, e);
      axis.high_exponent = std::max(axis.high_exponent, e);
    }
  }
  return axis;
}

// The projection is held as a function, not a value, so it is built when a test runs and not while
// the static table below is set up.
struct SheetCase {
  const char* name;
  SummaryProjection (*projection)();
  Paper paper;
  bool black;
};

// Each projection appears on both papers and in both inks across its two rows. The names become
// test names, so they must be unique and purely alphanumeric, and the prefix "Worked" also selects
// the check on off-axis doses.
const SheetCase kSheets[] = {
    {"WorkedExampleLetterColour", f::workedExample, Paper::Letter, false},
    {"WorkedExampleA4Black", f::workedExample, Paper::A4, true},
    {"GroundDesignBasisLetterBlack", f::groundDesignBasis, Paper::Letter, true},
    {"GroundDesignBasisA4Colour", f::groundDesignBasis, Paper::A4, false},
};

class SummaryMarks : public testing::TestWithParam<SheetCase> {};

// The expected places are worked out here from the printed axis labels and the distance scale, not
// taken from the layout's own axis or plotting function. An error in the drawing therefore cannot
// hide in the expectation. The layout supplies just the frame of the plot.
TEST_P(SummaryMarks, EachDoseStandsWhereTheAxesPutIt) {
  ScratchFolder dir;
  const SummaryProjection p = GetParam().projection();
  const SummaryOptions options{GetParam().paper, GetParam().black};
  const std::string pdf = written(dir, "sheet.pdf", p, options);
  const SummaryLayout layout = summaryLayout(p, options.paper);
  const std::vector<PdfWord> sheet_words = test::pdfWords(pdf);
  const DoseAxis axis = labelledAxis(sheet_words, layout.plot);
  // Also keeps the division by the axis's span below from dividing by zero.
  ASSERT_LT(axis.low_exponent, axis.high_exponent);
  const f::GreyImage image = f::renderGrey(pdf, 1, f::Raster::Png);
  ASSERT_GT(image.width, 0);
  int on_axis = 0;
  int off_axis = 0;
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    const auto& r = (*p.results)[i];
    // Across the plot, 0.25 mile is the left edge and 16 miles the right. On the log scale 2 miles
    // falls exactly halfway, as ln 8 / ln 64 = 0.5.
    for (const ShownValue* dose : {&r.whole_body_dose_mrem, &r.thyroid_dose_mrem}) {
      // Distance from 0.25 to 16 miles and dose by decades, both on log scales.
      const double x_pt = layout.plot.x + layout.plot.width *
                                              std::log(kSummaryDistanceMiles[i] / 0.25) /
                                              std::log(16 / 0.25);
      const double decades = std::log10(dose->value);
      // A zero dose has no logarithm and so no place on the axis; it goes to the off-axis branch
      // with the doses outside the labelled decades.
      if (dose->value > 0 && decades >= axis.low_exponent && decades <= axis.high_exponent) {
        ++on_axis;
        // Points run downwards, so the distance is taken from the highest decade. On an axis from
        // 1E-04 to 1E+04, a dose of 1 mrem would fall halfway down.
        const double y_pt = layout.plot.y + layout.plot.height * (axis.high_exponent - decades) /
                                                (axis.high_exponent - axis.low_exponent);
        const double x_px = f::pixelsOfPoints(x_pt);
        const double y_px = f::pixelsOfPoints(y_pt);
        const f::PixelBox mark = f::darkMarkAround(image, x_px, y_px);
        ASSERT_FALSE(mark.empty()) << dose->shown << " at " << kSummaryDistanceMiles[i];
        // The box's right and bottom are the last dark pixels, so 1 is added to reach their outer
        // edge: pixels 10 to 18 cover 10 to 19, with the centre at 14.5.
        EXPECT_NEAR((mark.left + mark.right + 1) / 2.0, x_px, 1.0) << dose->shown;
        EXPECT_NEAR((mark.top + mark.bottom + 1) / 2.0, y_px, 1.0) << dose->shown;
        // At 150 dpi, 16 pixels are under 8 pt. A wider box would mean that the mark had run
        // together with the curve through it, and its centre would say nothing of the dose.
        EXPECT_LT(mark.right - mark.left, 16) << "a mark of its own, apart from the lines";
      } else {
        // Off the axis: at its edge, its value written beside it.
        ++off_axis;
        // The PDF's words are split at blanks, so a padding blank in the shown value would keep it
        // from matching.
        std::string value = dose->shown;
        std::erase(value, ' ');
        const bool written_there =
            std::any_of(sheet_words.begin(), sheet_words.end(), [&](const PdfWord& w) {
              // The value must stand within 20 pt of its distance's position and overlap the
              // plot's height. This keeps the same number in the results table from passing for
              // the label.
              return w.text == value && std::abs((w.x_min + w.x_max) / 2 - x_pt) < 20 &&
                     w.y_max > layout.plot.y && w.y_min < layout.plot.y + layout.plot.height;
            });
        EXPECT_TRUE(written_there) << value << " at " << kSummaryDistanceMiles[i];
      }
    }
  }
  // Guards against a labelled axis so narrow that most doses would skip the check of their
  // position.
  EXPECT_GE(on_axis, 8);
  if (std::string(GetParam().name).rfind("Worked", 0) == 0) {
    EXPECT_EQ(off_axis, 2) << "0.3 mile: 1.34E-07 and 5.35E-05 mrem lie below 1E-04";
  }
}

TEST_P(SummaryMarks, TheAffectedSectorIsShadedAtItsBearingAndTheWindArrowPointsIn) {
  ScratchFolder dir;
  const SummaryProjection p = GetParam().projection();
  const SummaryOptions options{GetParam().paper, GetParam().black};
  const f::GreyImage image =
      f::renderGrey(written(dir, "sheet.pdf", p, options), 1, f::Raster::Png);
  const Rose rose = summaryLayout(p, options.paper).rose;
  // Sectors are 22.5 degrees apart, so the index gives the centre's bearing. The projection must
  // have a known sector here, since the index is dereferenced unchecked.
  const double bearing = 22.5 * *sectorIndex(p.affected_sector);
  // Reads a single pixel of the rendering, where low values are dark and high values light.
  const auto grey = [&](double at_bearing, double miles) {
    const RosePoint at = rosePoint(rose, at_bearing, miles);
    return image.at(static_cast<int>(f::pixelsOfPoints(at.x_pt)),
                    static_cast<int>(f::pixelsOfPoints(at.y_pt)));
  };
  for (double miles : {3.5, 7.5}) {
    // The sector itself, to 4 degrees of its edges; then its neighbours beyond them.
    for (double off : {0.0, -7.25, 7.25}) {
      // A sector reaches 11.25 degrees either side of its bearing, so 7.25 is 4 degrees inside the
      // edge. Staying off the edge keeps its line and smoothing out of the sample.
      EXPECT_LT(grey(bearing + off, miles), 150) << off << " at " << miles;
    }
    // 15.25 is 4 degrees into the neighbouring sector and 22.5 is its centre. The grey must lie
    // between the bounds: lighter than the affected sector, yet clearly not bare paper.
    for (double off : {-15.25, -22.5, 15.25, 22.5}) {
      EXPECT_GT(grey(bearing + off, miles), 170) << off << " at " << miles;
      EXPECT_LT(grey(bearing + off, miles), 235) << off << " at " << miles;
    }
    // The neighbours end at 33.75 degrees, so from 45 degrees on the rose must be as good as
    // white.
    for (double off : {45.0, 90.0, 180.0, -90.0, -45.0}) {
      EXPECT_GT(grey(bearing + off, miles), 245) << off << " at " << miles;
    }
  }
  // The arrow comes in from the wind's "from" bearing, outside the 10-mile ring.
  const double from = *p.wind_from_value_deg;
  // The shading lies downwind, so a dark spot upwind can be told apart from it. The two light
  // samples rule out an arrow drawn at the opposite bearing or a ring at this radius.
  EXPECT_LT(grey(from, 14), 110);
  EXPECT_GT(grey(from + 180, 14), 245);
  EXPECT_GT(grey(from + 90, 14), 245);
}

INSTANTIATE_TEST_SUITE_P(WorkedAndGround, SummaryMarks, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetCase>& p) {
                           // Names the tests by sheet instead of by index, so a failure tells the
                           // projection, paper and ink.
                           return std::string(p.param.name);
                         });

// --- Paper, ink and what does not fit ------------------------------------------------------

SummaryProjection everyPart() {
  // The fullest sheet these tests draw: plant name, drill text, both grids and a long list of
  // readings on top of the ground case. Tests of margins, shading and ink share it, and the
  // shading test looks up doses computed here.
  SummaryProjection p = f::groundDesignBasis();
  p.plant_name = "Riverbend Station Unit 1";
  p.drill_text = "DRILL - THIS IS AN EXERCISE";
  OffCenterlineGrid grid;
  // Offsets run from 0 to 3 miles in quarters. The remainder is 0, 25, 50 or 75, so it needs no
  // zero padding: offset 1 gives "0.25" and offset 4 gives "1.0". Offset 0 is written apart, as
  // "0".
  for (int offset = 0; offset <= 12; ++offset) {
    grid.offsets_miles.push_back(offset == 0 ? "0"
                                             : std::to_string(offset * 25 / 100) + "." +
                                                   std::to_string(offset * 25 % 100));
    std::array<ShownValue, kSummaryDistances> row;
    for (std::size_t d = 0; d < kSummaryDistances; ++d) {
      // The doses fall with offset and distance over three decades, from 8000 at the first cell to
      // 8000 / (169 * 5) = 9.47 at the last. The shading test finds cells by these texts, so a new
      // formula needs new values there.
      row[d] = f::rate(8000.0f / static_cast<float>((1 + offset) * (1 + offset) * (1 + d)));
    }
    grid.doses_mrem.push_back(row);
  }
  // Both organs get the same doses, so a difference in shading can come just from their different
  // guides.
  p.whole_body_grid = grid;
  p.thyroid_grid = grid;
  // A manual isotopic mix's thirteen concentrations.
  for (const char* nuclide : {"Kr 85", "Kr 85m", "Kr 87", "Kr 88", "Xe 133", "Xe 133m", "Xe 135",
                              "Xe 135m", "I 131", "I 132", "I 133", "I 134", "I 135"}) {
    p.source_readings.push_back({nuclide, "1.234567E-05 uCi/cc"});
  }
  return p;
}

TEST(SummarySheet, EveryMarkFiveMillimetresInsideLetterAndA4) {
  ScratchFolder dir;
  // 5 mm at 150 dpi is about 29.5 pixels.
  const double five_mm_px = 5.0 / 25.4 * f::kRasterDpi;
  // Long runs of wide letters and digits without a blank, which offer no place to break a line;
  // the sheet has to keep them within the margins all the same.
  SummaryProjection long_texts = everyPart();
  long_texts.plant_name = std::string(150, 'M');
  long_texts.drill_text = std::string(150, 'W');
  long_texts.record_id = std::string(150, '8');
  long_texts.source_words = std::string(300, 'x');
  const std::pair<const char*, SummaryProjection> sheets[] = {
      {"worked example", f::workedExample()},
      {"every part", everyPart()},
      {"long texts", long_texts}};
  for (const auto& [name, p] : sheets) {
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
      const f::GreyImage image = f::renderGrey(written(dir, "sheet.pdf", p, {paper, false}));
      const f::PixelBox ink = f::inkBox(image);
      ASSERT_FALSE(ink.empty());
      const char* paper_name = paper == Paper::A4 ? "A4" : "Letter";
      EXPECT_GE(ink.left, five_mm_px) << name << " " << paper_name;
      EXPECT_GE(ink.top, five_mm_px) << name << " " << paper_name;
      // The ink's right edge is a pixel index, so it is measured from the last pixel, width - 1,
      // and not from the width.
      EXPECT_LE(ink.right, image.width - 1 - five_mm_px) << name << " " << paper_name;
      EXPECT_LE(ink.bottom, image.height - 1 - five_mm_px) << name << " " << paper_name;
      const SheetSize size = sheetSize(paper);
      // Confirms that the rendering has the width of the paper asked for, 1275 pixels for Letter;
      // otherwise the margins would be measured on another size.
      EXPECT_NEAR(image.width, f::pixelsOfPoints(size.width_pt), 1) << paper_name;
    }
  }
}

TEST(SummarySheet, DrillTextAtTopAndBottomAndTheGridsShaded) {
  ScratchFolder dir;
  const std::string pdf = written(dir, "sheet.pdf", everyPart(), {Paper::A4, true});
  const std::vector<PdfWord> sheet_words = test::pdfWords(pdf);
  std::vector<double> drill_at;
  // The words come in page order, so the list alternates: top then bottom of the summary, top then
  // bottom of the grids. The loop below relies on those pairs.
  for (const auto& w : sheet_words) {
    if (w.text == "DRILL") {
      drill_at.push_back(w.y_min);
    }
  }
  // At the top and the bottom of both sheets: the summary and its grids.
  const double height = sheetSize(Paper::A4).height_pt;
  // Must stop the test on another count, because the loop indexes four entries.
  ASSERT_EQ(drill_at.size(), 4u);
  for (std::size_t sheet = 0; sheet < 2; ++sheet) {
    EXPECT_LT(drill_at[2 * sheet], height * 0.1);
    EXPECT_GT(drill_at[2 * sheet + 1], height * 0.9);
  }
  const std::string text = sheetText(pdf);
  EXPECT_NE(text.find("Riverbend Station Unit 1"), std::string::npos);
  EXPECT_NE(text.find("Off-centerline doses (mrem)"), std::string::npos);
  EXPECT_NE(text.find("0.25 mi"), std::string::npos);

  // Each cell shaded by its dose against its organ's guide: at the guide, a tenth of it, a
  // hundredth of it, less.
  const f::GreyImage image = f::renderGrey(pdf, 2);
  // Both grids hold the same values, so the half of the page tells them apart: whole body left,
  // thyroid right. The sample is taken 1.5 pt before the text, so that it reads the shading and
  // not a digit. A value not found gives -1, which fails every lower bound in the table below.
  const auto cellGrey = [&](const std::string& value, bool whole_body) {
    for (const auto& w : sheet_words) {
      const bool on_left = w.x_max < sheetSize(Paper::A4).width_pt / 2;
      if (w.text == value && on_left == whole_body && w.page == 2) {
        // Just left of the value, inside its cell.
        return image.at(static_cast<int>(f::pixelsOfPoints(w.x_min - 1.5)),
                        static_cast<int>(f::pixelsOfPoints((w.y_min + w.y_max) / 2)));
      }
    }
    return -1;
  };
  // The guides are 1000 mrem whole body and 5000 mrem thyroid. 444 is 0.44 of the first but 0.09
  // of the second, so one dose falls into two shades; 9.47 is below a hundredth of either. An
  // upper bound of 256 lets pure white pass.
  const struct {
    const char* value;
    bool whole_body;
    int darker_than, lighter_than;
  } cells[] = {
      {"8.00E+03", true, 160, 0},     // above both guides
      {"8.00E+03", false, 160, 0},    //
      {"4.44E+02", true, 215, 160},   // a tenth of 1 rem
      {"4.44E+02", false, 245, 210},  // a hundredth of 5 rem
      {"9.47E+00", true, 256, 245},   // under a hundredth of either
      {"9.47E+00", false, 256, 245},
  };
  for (const auto& c : cells) {
    const int grey = cellGrey(c.value, c.whole_body);
    EXPECT_LT(grey, c.darker_than) << c.value << (c.whole_body ? " whole body" : " thyroid");
    EXPECT_GT(grey, c.lighter_than) << c.value << (c.whole_body ? " whole body" : " thyroid");
  }
}

TEST(SummarySheet, BlackAndWhiteOnRequest) {
  ScratchFolder dir;
  // The colour sheet shows that the count does find coloured pixels; without it, a count of 0 for
  // black ink would prove nothing.
  EXPECT_GT(test::colouredPixels(written(dir, "colour.pdf", everyPart(), {Paper::Letter, false})),
            100);
  EXPECT_EQ(test::colouredPixels(written(dir, "black.pdf", everyPart(), {Paper::Letter, true})), 0);
}

TEST(SummarySheet, AProjectionThatDoesNotFitGivesNoSheetAndSaysWhy) {
  // Each spoiler damages one part of an otherwise good projection, so the message must name that
  // part. Indexes 0, 2 and 4 are 0.3, 2 and 10 miles. In the last case just the shown text changes
  // while the number stays, so the text itself has to be checked.
  struct Case {
    const char* name;
    void (*spoil)(SummaryProjection&);
    const char* says;
  } cases[] = {
      {"no results", [](SummaryProjection& p) { p.results.reset(); },
       "the projection has no results"},
      {"negative dose",
       [](SummaryProjection& p) {
         (*p.results)[2].whole_body_dose_mrem = {-3, "-3.00E+00"};
       },
       "the whole-body dose at 2 miles is negative (-3.00E+00)"},
      {"not a number",
       [](SummaryProjection& p) {
         (*p.results)[4].thyroid_rate_mrem_h = {std::nan(""), "NaN"};
       },
       "the child-thyroid dose rate at 10 miles is not a number"},
      {"hours of the form, not the screen",
       [](SummaryProjection& p) { (*p.results)[0].thyroid_hours.shown = "7.61E+08"; },
       "the child-thyroid hours shown as \"7.61E+08\" are not hours of the screen at 0.3 mile"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one case's damage does not carry over to the next.
    SummaryProjection p = f::workedExample();
    c.spoil(p);
    try {
      renderSummaryPdf(p, {});
      // Reached when nothing was thrown. An exception of another type passes the handler below and
      // gtest reports it as a failure.
      ADD_FAILURE() << c.name << ": a sheet was drawn";
    } catch (const FormsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // rfind from position 0 asks that the message begin with these words, not merely contain
      // them.
      EXPECT_EQ(std::string(e.what()).rfind("no summary sheet: ", 0), 0u) << e.what();
    }
  }
}

TEST(SummarySheet, WhatIsNotKnownIsSaidOnTheSheet) {
  ScratchFolder dir;
  // The counterpart of the refusals above: these gaps do not stop the sheet. It is still drawn,
  // and each missing item must be named on it instead of being left blank.
  SummaryProjection p = f::workedExample();
  p.band.reset();
  p.band_missing_reason = "the rates are the field team's";
  p.affected_sector = "";
  // The wind direction is held both as a number and as text, and both are cleared; two separate
  // phrases are expected below, one for the direction and one for the "Wind from" entry.
  p.wind_from_value_deg.reset();
  p.wind_from_deg = "";
  p.record_id = "";
  const std::string text = sheetText(written(dir, "sheet.pdf", p));
  for (const char* said :
       {"No sensitivity band: the rates are the field team's", "Affected sector not recorded",
        "Wind direction not recorded", "Wind from: not recorded", "Record not kept"}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\nin: " << text;
  }
}

}  // namespace
}  // namespace tx::forms
