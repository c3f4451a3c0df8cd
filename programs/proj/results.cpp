// The result screen: title by height and kind, the table of rates, doses and hours to PAG,
// and the meteorology and release data of the release height.
#include "programs/proj/results.h"

#include <stdexcept>
#include <string>

#include "common/basic_number.h"
#include "common/vocabulary.h"
#include "programs/proj/director_form.h"
#include "programs/proj/result_page.h"

namespace tx {
namespace {

using dose::Height;

// Shows a projection on screen, hands it to the record and, with a printer, has the director form
// printed. showResults() gathers the kind, release data and title, then shownResult() formats the
// numbers once into named entries. tableValues() looks those entries up by name instead of
// formatting again, so the names used on both sides must match. The footer is formatted separately
// from the release data. Monochrome and colour share the rows but differ in some columns.
constexpr int kTitleColour = 14;
constexpr int kClockColour = 3;
constexpr int kWholeBodyColour = 4;
constexpr int kThyroidColour = 5;
constexpr int kValueColour = 14;
constexpr int kPromptColour = 7;
constexpr const char* kRatePattern = "##.##^^^^";

// The two columns differ only for the plain titles, for example 21 in monochrome and 19 in colour
// for an elevated release.
struct Title {
  const char* text;
  int mono_col;
  int colour_col;
  std::string underline;
};

// The dash count equals the length of the visible title, 61 for elevated field data. The
// design-basis titles begin with four blanks, and their underlines repeat these so that the dashes
// start below the first letter.
Title titleOf(Height height, ResultKind kind) {
  const bool elevated = height == Height::Elevated;
  switch (kind) {
    case ResultKind::FieldData:
      return elevated ? Title{"OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA", 9, 9,
                              std::string(61, '-')}
                      : Title{"OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA", 10, 10,
                              std::string(59, '-')};
    case ResultKind::DesignBasis:
      return elevated ? Title{"    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS",
                              6, 6, "    " + std::string(63, '-')}
                      : Title{"    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS",
                              6, 6, "    " + std::string(61, '-')};
    case ResultKind::Plain:
      // Plain leaves the switch for the return below, which also gives the function a result for a
      // kind outside the enum's names.
      break;
  }
  return elevated
             ? Title{"OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE", 21, 19, std::string(44, '-')}
             : Title{"OFFSITE DOSE PROJECTION FOR GROUND RELEASE", 20, 21, std::string(42, '-')};
}

void header(Console& con) {
  const std::string date = con.platform().dateText();
  const std::string time = con.platform().timeText().substr(0, 5);
  // Colour shifts the label one column to the right; the date stays at column 8 in both modes.
  con.line(1, 1, con.colour() ? " Date:" : "Date:");
  con.highlight(1, 8, date, kClockColour);
  con.line(1, 65, "Time:");
  con.highlight(1, 72, time, kClockColour);
}

void tableHeadings(Console& con) {
  con.lines({
      {5, 3, "Downwind"},    {5, 14, "Whole Body"}, {5, 26, "Whole Body"}, {5, 38, "Hrs To"},
      {5, 47, "Child Thy"},  {5, 59, "Child Thy"},  {5, 71, "Hrs To"},     {6, 3, "Distance"},
      {6, 14, "Dose Rates"}, {6, 26, "Dose-mRem"},  {6, 38, "  PAG"},      {6, 47, "Dose Rate"},
      {6, 59, "Dose-mRem"},  {6, 71, "  PAG"},      {7, 3, "--------"},    {7, 14, "----------"},
      {7, 26, "----------"}, {7, 38, "------"},     {7, 47, "---------"},  {7, 59, "---------"},
      {7, 71, "------"},     {8, 2, " .3  MILE"},   {10, 2, " 1  MILE"},   {12, 2, " 2  MILES"},
      {14, 2, " 5  MILES"},  {16, 2, "10  MILES"},
  });
}

// Must agree with the mile labels in tableHeadings(): index 0 gives row 8 (.3 mile) and index 4
// gives row 16 (10 miles).
int rowOf(std::size_t distance) {
  return 8 + 2 * static_cast<int>(distance);
}

// The string the result shows for the number `name` (formed once, in shownResult).
const std::string& shownText(const ShownResult& shown, const std::string& name) {
  // A linear search by name. The returned reference points into shown, so it holds only while the
  // numbers there are left unchanged.
  for (const ShownNumber& n : shown.numbers) {
    if (n.name == name) {
      return n.shown;
    }
  }
  // Reached when a column asks for a name that shownResult() did not store, which is a programming
  // error and not bad input.
  throw std::logic_error("the result shows no number " + name);
}

// Rates of every row, then doses of every row, then hours of every row, as formed for the
// record.
void tableValues(Console& con, const ShownResult& shown) {
  struct Column {
    DoseNumber number;
    int col;
    int colour;
  };
  static constexpr Column kInWriteOrder[][2] = {
      {{DoseNumber::WholeBodyRate, 14, kWholeBodyColour},
       {DoseNumber::ThyroidRate, 47, kThyroidColour}},
      {{DoseNumber::WholeBodyDose, 26, kWholeBodyColour},
       {DoseNumber::ThyroidDose, 59, kThyroidColour}},
      {{DoseNumber::WholeBodyHours, 38, kWholeBodyColour},
       {DoseNumber::ThyroidHours, 71, kThyroidColour}},
  };
  // Within a pair both columns of a row are written before the next row: the first pass writes row
  // 8 at columns 14 and 47, then row 10.
  for (const auto& pair : kInWriteOrder) {
    for (std::size_t i = 0; i < kDistances; ++i) {
      for (const Column& c : pair) {
        con.highlight(rowOf(i), c.col, shownText(shown, numberAt(c.number, i)), c.colour);
      }
    }
  }
}

// A footer item: monochrome writes the value right after its label, colour at its column.
void labelled(Console& con, int row, int col, const char* label, const std::string& value,
              int colour_col) {
  con.put(row, col, label);
  if (con.colour()) {
    con.highlight(row, colour_col, value, kValueColour);
  } else {
    // Relies on the cursor standing where put() left it, so nothing may be written between the two
    // calls.
    con.write(value);
  }
}

void footer(Console& con, Height height, const ReleaseData& d) {
  const bool elevated = height == Height::Elevated;
  labelled(con, 18, 8, "Wind Direction (From):", plainNumber(d.wind_from_deg), 32);
  labelled(con, 18, 40, "Release Duration (hrs):", plainNumber(d.duration_h), 65);
  labelled(con, 19, 8, "Wind Direction (To):  ", plainNumber(d.wind_to_deg), 32);
  // Does not use labelled() because the two labels differ in length while the value keeps a fixed
  // column. The longer one has 24 characters from column 40, so column 64 is the first free place
  // after it.
  con.put(19, 40, elevated ? "Stack Flow Rate (cfm):" : "Release Flow Rate (cfm):");
  if (con.colour()) {
    con.highlight(19, 65, d.flow_rate, kValueColour);
  } else {
    con.line(19, 64, d.flow_rate);
  }
  labelled(con, 20, 8, "Affected Sector:       ", d.affected_sector, 33);
  labelled(con, 20, 40, "Stability Class: ", d.stability_class, 58);
  labelled(con, 21, 8, "Wind Speed (mph):     ", plainNumber(d.wind_speed_mph), 32);
}

// The result as shown, for the record: every value of the table and the footer.
ShownResult shownResult(Height height, const std::string& title, const ReleaseData& d,
                        const dose::Projection& p) {
  ShownResult r{ShownKind::Projection, title, {}, {}};
  for (std::size_t i = 0; i < kDistances; ++i) {
    // Serves doses as well as rates, since both use the same exponent pattern. The raw value is
    // stored beside the text.
    const auto rate = [&](DoseNumber number, float v) {
      r.numbers.push_back({numberAt(number, i), v, usingNumber(kRatePattern, v)});
    };
    // The text may read "> 99" while the stored value keeps the real hours.
    const auto hours = [&](DoseNumber number, float v) {
      r.numbers.push_back({numberAt(number, i), v, shownHours(v)});
    };
    rate(DoseNumber::WholeBodyRate, p.whole_body_mrem_h[i]);
    rate(DoseNumber::WholeBodyDose, p.whole_body_dose_mrem[i]);
    hours(DoseNumber::WholeBodyHours, p.whole_body_hours[i]);
    rate(DoseNumber::ThyroidRate, p.thyroid_mrem_h[i]);
    rate(DoseNumber::ThyroidDose, p.thyroid_dose_mrem[i]);
    hours(DoseNumber::ThyroidHours, p.thyroid_hours[i]);
  }
  const auto plain = [&](ResultNumber number, float v) {
    r.numbers.push_back({numberName(number), v, plainNumber(v)});
  };
  plain(ResultNumber::WindFrom, d.wind_from_deg);
  plain(ResultNumber::WindTo, d.wind_to_deg);
  plain(ResultNumber::Duration, d.duration_h);
  plain(ResultNumber::WindSpeed, d.wind_speed_mph);
  // The flow rate belongs with the texts because it can be "N/A" and then has no number to store.
  r.texts = {{"height", height == Height::Elevated ? "elevated" : "ground"},
             {"flow", d.flow_rate},
             {"sector", d.affected_sector},
             {"class", d.stability_class}};
  return r;
}

}  // namespace

void showResults(Console& con, Height height, dose::Method method,
                 const dose::Projection& projection) {
  const Common& c = con.common();
  const ResultKind kind = resultKind(c);
  const ReleaseData release = releaseData(c, height);
  const Title title = titleOf(height, kind);
  const int title_col = con.colour() ? title.colour_col : title.mono_col;

  con.clear();
  header(con);
  con.highlight(3, title_col, title.text, kTitleColour);
  con.line(4, title_col, title.underline);
  tableHeadings(con);
  // Every number is formed once: the screen, the record and the form show the same text.
  ShownResult shown = shownResult(height, title.text, release, projection);
  tableValues(con, shown);
  con.line(17, 1, " " + std::string(78, '-'));
  footer(con, height, release);
  // Filled in after the table is drawn, which does not need it, but before the result is handed
  // over on the next line.
  shown.release = releaseFacts(c, method, height);
  con.shown(shown);

  con.highlight(23, 24, "***  PRESS ANY KEY TO CONTINUE  ***", kPromptColour);
  con.waitKey();
  if (c.printing()) {
    // Wipes the prompt, which is exactly 35 characters long, before the form is printed.
    con.blank(23, 24, 35);
    // Receives the same shown object as the screen and the record, so its figures can repeat their
    // text without being formatted again.
    printDirectorForm(con, height, kind, release, projection, shown);
  }
}

}  // namespace tx
