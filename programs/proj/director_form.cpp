// The Emergency Director's dose calculation form: labels in black, values in colour 1.
#include "programs/proj/director_form.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/basic_number.h"
#include "common/vocabulary.h"

namespace tx {
namespace {

using dose::Height;

// Prints one page from a finished projection, the release data and the numbers the screen has
// already shown. printDirectorForm() first collects six values for each distance through
// rowValues(), hands them to the console as the shown form, and then prints heading, table and
// release data from top to bottom. The table's rates and doses are copied from the screen's
// result, so that result has to belong to the same projection; its hours are formatted here.
constexpr int kBlack = 0;
constexpr int kValue = 1;
constexpr int kHeading = 2;
// In double width these characters take 78 normal columns.
constexpr const char* kRule = "---------------------------------------";  // 39

struct FormTitle {
  // The start column goes with the length of the text: a title of 39 characters starts at 3, one
  // of 20 characters at 25.
  int tab;
  const char* text;
};

FormTitle formTitle(Height height, ResultKind kind) {
  const bool elevated = height == Height::Elevated;
  switch (kind) {
    case ResultKind::FieldData:
      return elevated ? FormTitle{5, "FOR ELEVATED RELEASE USING FIELD DATA"}
                      : FormTitle{6, "FOR GROUND RELEASE USING FIELD DATA"};
    case ResultKind::DesignBasis:
      return elevated ? FormTitle{3, "FOR ELEVATED RELEASE USING DESIGN BASIS"}
                      : FormTitle{4, "FOR GROUND RELEASE USING DESIGN BASIS"};
    case ResultKind::Plain:
      // The plain title stands after the switch, so a kind without a case of its own gets it too.
      break;
  }
  return elevated ? FormTitle{23, "FOR AN ELEVATED RELEASE"}
                  : FormTitle{25, "FOR A GROUND RELEASE"};
}

// The six values of the row of distance `i` as the form prints them, in their order: the
// rates and doses as the screen showed them, the hours in the form's own pattern (the
// screen shows "> 99" where the form prints the hours).
std::vector<ShownNumber> rowValues(const dose::Projection& p, const ShownResult& screen,
                                   std::size_t i) {
  // Finds the number by the name that numberAt() builds for this quantity and distance, and copies
  // it whole, text included. The form so repeats the screen's rounding instead of rounding again.
  const auto shownOnScreen = [&](DoseNumber number) {
    const std::string name = numberAt(number, i);
    for (const ShownNumber& n : screen.numbers) {
      if (n.name == name) {
        return n;
      }
    }
    // A missing name means that the screen and the form disagree about which numbers exist.
    // Stopping here keeps a gap out of the table.
    throw std::logic_error("the screen showed no number " + name);
  };
  // The screen's text loses the value above 99 hours, so the hours are formatted again from the
  // projection: 150 hours prints as a figure and not as "> 99".
  const auto hours = [&](DoseNumber number, float v) {
    return ShownNumber{numberAt(number, i), v, usingNumber("##.##^^^^", v)};
  };
  // The order is that of the column headings in table(), which prints the values by position and
  // never looks at their names.
  return {shownOnScreen(DoseNumber::WholeBodyRate),
          shownOnScreen(DoseNumber::WholeBodyDose),
          hours(DoseNumber::WholeBodyHours, p.whole_body_hours[i]),
          shownOnScreen(DoseNumber::ThyroidRate),
          shownOnScreen(DoseNumber::ThyroidDose),
          hours(DoseNumber::ThyroidHours, p.thyroid_hours[i])};
}

void table(Console& con, const std::vector<std::vector<ShownNumber>>& rows) {
  // The labels follow the order of the projection's arrays, since kLabels[i] is printed beside
  // rows[i]. A change of kDistances needs a change here.
  static constexpr const char* kLabels[kDistances] = {
      "   .3 MILE │", "   1 MILE  │", "   2 MILES │", "   5 MILES │", "   10 MILES│"};
  con.print(PrintLine()
                .colour(kBlack)
                .text("   Downwind│")
                .tab(16)
                .colour(kValue)
                .text("Whole Body  Whole Body  Hrs To")
                .tab(49)
                .colour(kBlack)
                .text("│")
                .tab(52)
                .colour(kValue)
                .text("Child Thy  Child Thy  Hrs To"));
  con.print(PrintLine()
                .colour(kBlack)
                .text("   Distance│")
                .tab(16)
                .colour(kValue)
                .text("Dose Rates  Dose-mRem     PAG")
                .tab(49)
                .colour(kBlack)
                .text("│")
                .tab(52)
                .colour(kValue)
                .text("Dose Rate  Dose-mRem    PAG"));
  con.print(PrintLine().colour(kBlack).text(
      "  ├────────┼──────────────────────────────────┼───────────────────────────────┤"));
  for (std::size_t i = 0; i < kDistances; ++i) {
    // Six fields of eleven characters from column 16 pass the printer's 80 columns by one
    // trailing blank; the last field keeps only the blank that still fits.
    const std::vector<ShownNumber>& row = rows[i];
    // Three fields of eleven characters fill columns 16 to 48, so the thyroid fields begin at 49,
    // the column where the headings have their bar. The value rows therefore print no bar there.
    PrintLine line = PrintLine().colour(kBlack).text(kLabels[i]).tab(16).colour(kValue);
    for (std::size_t k = 0; k < row.size(); ++k) {
      // Nine characters of text and two blanks make a field of eleven. Five of these and a last
      // one of ten are 65 characters, which fill columns 16 to 80.
      line.text(row[k].shown + (k + 1 < row.size() ? "  " : " "));
    }
    con.print(line);
  }
  con.print(PrintLine().colour(kBlack).text(
      "  ├────────┴──────────────────────────────────┴───────────────────────────────┤"));
}

void releaseLines(Console& con, Height height, const ReleaseData& d) {
  const bool elevated = height == Height::Elevated;
  con.print(PrintLine()
                .tab(5)
                .colour(kBlack)
                .text("Wind Direction (From):")
                .tab(28)
                .colour(kValue)
                .text(plainNumber(d.wind_from_deg))
                .tab(40)
                .colour(kBlack)
                .text("Release Duration (hrs):")
                .tab(64)
                .colour(kValue)
                .text(plainNumber(d.duration_h)));
  con.printEmpty();
  // The ground label is 24 characters long and ends in column 63, so its value starts at 65 to
  // keep a blank between them. The stack label ends in column 61 and leaves room for a value at
  // 64.
  con.print(PrintLine()
                .tab(5)
                .colour(kBlack)
                .text("Wind Direction (To):")
                .tab(28)
                .colour(kValue)
                .text(plainNumber(d.wind_to_deg))
                .tab(40)
                .colour(kBlack)
                .text(elevated ? "Stack Flow Rate (cfm):" : "Release Flow Rate (cfm):")
                .tab(elevated ? 64 : 65)
                .colour(kValue)
                .text(d.flow_rate));
  con.printEmpty();
  con.print(PrintLine()
                .tab(5)
                .colour(kBlack)
                .text("Affected Sector:")
                .tab(29)
                .colour(kValue)
                .text(d.affected_sector)
                .tab(40)
                .colour(kBlack)
                .text("Stability Class:")
                .tab(57)
                .colour(kValue)
                .text(d.stability_class));
  con.printEmpty();
  con.print(PrintLine()
                .tab(5)
                .colour(kBlack)
                .text("Wind Speed (mph):")
                .tab(28)
                .colour(kValue)
                .text(plainNumber(d.wind_speed_mph)));
}

}  // namespace

void printDirectorForm(Console& con, Height height, ResultKind kind, const ReleaseData& release,
                       const dose::Projection& projection, const ShownResult& screen) {
  Platform& platform = con.platform();
  const FormTitle title = formTitle(height, kind);
  ShownForm shown{FormKind::EmergencyDirector};
  std::vector<std::vector<ShownNumber>> rows;
  for (std::size_t i = 0; i < kDistances; ++i) {
    // All rows are built before the first line is printed, so an exception from rowValues() leaves
    // no half-printed form.
    rows.push_back(rowValues(projection, screen, i));
    // The rows are joined into one flat list, six numbers for each distance, in the order in which
    // the table prints them.
    shown.numbers.insert(shown.numbers.end(), rows.back().begin(), rows.back().end());
  }
  con.formShown(shown);
  con.printEmpty(2);
  con.print(PrintLine().tab(60).text("Date:  ").colour(kValue).text(platform.dateText()));
  con.printEmpty();
  // Five characters keep the hours and minutes: 14:05:09 prints as 14:05.
  con.print(PrintLine().tab(60).colour(kBlack).text("Time:  ").colour(kValue).text(
      platform.timeText().substr(0, 5)));
  con.printEmpty(4);
  con.print(PrintLine().tab(17).doubleWidth().colour(kHeading).text("     EMERGENCY DIRECTOR"));
  con.printEmpty(2);
  con.print(PrintLine().tab(16).doubleWidth().text("DOSE CALCULATION INFORMATION"));
  con.printEmpty();
  con.print(PrintLine().tab(title.tab).doubleWidth().text(title.text));
  con.print(PrintLine().tab(3).doubleWidth().colour(kBlack).text(kRule));
  con.printEmpty(2);
  table(con, rows);
  con.printEmpty();
  releaseLines(con, height, release);
  con.printEmpty();
  con.print(PrintLine().tab(3).doubleWidth().colour(kBlack).text(kRule));
  // Ends the page, so that the next printout starts on a new one.
  con.formFeed();
}

}  // namespace tx
