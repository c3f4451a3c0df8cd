// The stability class screens.
#include "meteo/stability_entry.h"

#include <string>

#include "common/frame.h"

namespace tx {
namespace {

// Asks the operator how the stability class is to be found and puts an elevated and a ground class
// into the common block. determineStability clears the screen for the method question, then runs
// one of three paths: picking titles, entering two temperature differences, or entering two
// standard deviations. The measured paths share one pattern: draw a screen, take a number within
// limits, store it, and derive the class from it. The elevated level is handled before the ground
// level on every path. The screens share no state except the common block reached through the
// console.
constexpr std::int64_t kReadingPause = 9442;
// Goes with a refused key in the choice questions; refused numbers use kReadingPause, which is 8
// higher, so the two are not interchangeable.
constexpr std::int64_t kWrongKeyPause = 9434;
// Both title questions accept this set, and the chosen letter goes straight to classLabel. The
// screen texts spell out the same seven letters, so a change here must be made there too.
constexpr const char* kClassLetters = "ABCDEFG";

// Builds the refusal shared by the four numeric entries. The erase width is taken from the text
// itself, so the extra leading space that enterDeltaT100 adds widens it by one as well.
Refusal outOfRange(const std::string& text) {
  return Refusal{.row = 17,
                 .col = 24,
                 .pause = kReadingPause,
                 .erase = static_cast<int>(text.size()),
                 .text = text};
}

StabilityMethod chooseMethod(Console& con) {
  clearAndFrame(con);
  con.lines({
      {6, 10, "Enter the number corresponding to the Stability Class method"},
      {8, 10, "                  you would like to use."},
      {9, 10, "                  ----------------------"},
      {11, 21, "     1.  Title Selection  "},
      {13, 21, "     2.  Differential Temperature  "},
      {15, 21, "     3.  Standard Deviation"},
      {17, 21, "             METHOD ?"},
  });
  // The refusal sets no text, so the default of Refusal stands. The callback writes the same
  // prompt at the same place as the screen above; keep the two strings alike.
  const char k =
      con.named("met.stability_method")
          .choose("123", Refusal{.row = 18, .col = 28, .pause = kWrongKeyPause, .erase = 28},
                  [&] { con.line(17, 21, "             METHOD ?"); });
  switch (k) {
    case '1':
      return StabilityMethod::TitleSelection;
    case '2':
      return StabilityMethod::TemperatureDifference;
    // Only '3' gets here, because the accepted keys are "123". A key added to that string without
    // its own case would also count as standard deviation.
    default:
      return StabilityMethod::StandardDeviation;
  }
}

void deltaTScreen(Console& con, const char* heading) {
  clearAndFrame(con);
  con.lines({
      {8, 26, heading},
      {10, 20, "(Delta T means difference in Temperature.)"},
  });
}

// The heading column is a parameter because the two headings differ by a leading blank: column 7
// plus one blank, or column 8 with none, both start the word "Enter" in column 8.
void sigmaScreen(Console& con, int heading_col, const char* heading) {
  clearAndFrame(con);
  con.lines({
      {8, heading_col, heading},
      {10, 7, "(S.D. is an average of wind fluctuations over a 15 minute period.)"},
  });
}

// The title selection screen with its dividers and the elevated class question.
void drawTitleScreen(Console& con) {
  clearAndFrame(con);
  // Rows 6, 14 and 17 are left out because the rules drawn next bring their own junction with this
  // divider.
  for (int row : {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16}) {
    con.line(row, 30, "│");
  }
  con.lines({
      {6, 3, "───────────────────────────┤"},
      {14, 3, "───────────────────────────┤"},
      {17, 3, "───────────────────────────┴─"},
      {8, 34, "      ─────────────────────────────"},
      {15, 34, "      ─────────────────────────────"},
      {10, 32, "─────────────────────────────────────────────"},
      {17, 32, "──────────────────────────────────────────────"},
      {4, 4, "Select the title for the"},
      {5, 4, "ELEVATED Stability Class."},
      {7, 5, "A - Extremely Unstable"},
      {8, 5, "B - Moderately Unstable"},
      {9, 5, "C - Slightly Unstable"},
      {10, 5, "D - Neutral"},
      {11, 5, "E - Slightly Stable"},
      {12, 5, "F - Moderately Stable"},
      {13, 5, "G - Extremely Stable"},
      {16, 4, "Select A,B,C,D,E,F or G."},
  });
}

void selectTitles(Console& con) {
  Common& c = con.common();
  drawTitleScreen(con);
  // Stored before the ground question is asked, since a "Y" there copies this value.
  c.elevated_class =
      classLabel(con.named("met.elevated_title")
                     .choose(kClassLetters,
                             Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 27},
                             [&] { con.line(16, 4, "Select A,B,C,D,E,F or G."); }));
  con.lines({
      {6, 40, "Is the GROUND LEVEL Stability"},
      {7, 39, "Class the same as the ELEVATED?"},
      {9, 40, "     Y (yes) or N (no)"},
  });
  const char same =
      con.named("met.ground_same")
          .choose("YN", Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 26},
                  [&] { con.line(9, 40, "     Y (yes) or N (no)"); });
  // "Y" ends the screen here, so the ground title question is drawn and asked only after "N".
  if (same == 'Y') {
    c.ground_class = c.elevated_class;
    return;
  }
  con.lines({
      {13, 40, "What is the title of the GROUND"},
      {14, 40, "    LEVEL Stability Class?"},
      {16, 40, "   Select A,B,C,D,E,F or G."},
  });
  c.ground_class =
      classLabel(con.named("met.ground_title")
                     .choose(kClassLetters,
                             Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 27},
                             [&] { con.line(16, 40, "   Select A,B,C,D,E,F or G."); }));
}

}  // namespace

void enterDeltaT100(Console& con) {
  deltaTScreen(con, "Enter delta T from 100 M - 10 M.");
  Common& c = con.common();
  // The value is the upper temperature minus the lower one, so it is negative when the air is
  // colder aloft: 18 at 100 M and 20 at 10 M is entered as -2, inside the limits of -6 and 10.
  c.delta_t_100m =
      con.named("met.delta_t_100m")
          .rangeEntry(RangeEntry{.row = 13,
                                 .col = 26,
                                 .prompt = "          DELTA T ",
                                 .low = -6.0f,
                                 .high = 10.0f,
                                 .refusal = outOfRange(std::string(" ") + kExceedsRange),
                                 .erase_row = 13,
                                 .erase_col = 45,
                                 .erase_width = 4});
  // Derived from the number just stored, so measurement and class stay in step; changing
  // delta_t_100m elsewhere would not update the class.
  c.elevated_class = classFromDeltaT100(c.delta_t_100m);
}

// Supplies the ground class, with narrower limits than the 100 M entry: 7 is within range there
// but above the 5 allowed here.
void enterDeltaT50(Console& con) {
  deltaTScreen(con, "Enter delta T from 50 M - 10 M.");
  Common& c = con.common();
  c.delta_t_50m = con.named("met.delta_t_50m")
                      .rangeEntry(RangeEntry{.row = 13,
                                             .col = 26,
                                             .prompt = "         DELTA T ",
                                             .low = -4.0f,
                                             .high = 5.0f,
                                             .refusal = outOfRange(kExceedsRange),
                                             .erase_row = 13,
                                             .erase_col = 45,
                                             .erase_width = 4});
  c.ground_class = classFromDeltaT50(c.delta_t_50m);
}

// The lower limit is zero because a standard deviation cannot be negative. The result sets only
// the elevated class; enterSigma10 sets the ground class through the same classFromSigma.
void enterSigma100(Console& con) {
  sigmaScreen(con, 7, " Enter the Standard Deviation value of the wind at the 100 M level.");
  Common& c = con.common();
  c.sigma_100m_deg = con.named("met.sigma_100m")
                         .rangeEntry(RangeEntry{.row = 13,
                                                .col = 24,
                                                .prompt = "     STANDARD DEVIATION ",
                                                .low = 0.0f,
                                                .high = 32.0f,
                                                .refusal = outOfRange(kExceedsRange),
                                                .erase_row = 13,
                                                .erase_col = 50,
                                                .erase_width = 4});
  c.elevated_class = classFromSigma(c.sigma_100m_deg);
}

void enterSigma10(Console& con) {
  sigmaScreen(con, 8, "Enter the Standard Deviation value of the wind at the 10 M level.");
  Common& c = con.common();
  c.sigma_10m_deg = con.named("met.sigma_10m")
                        .rangeEntry(RangeEntry{.row = 13,
                                               .col = 24,
                                               .prompt = "      STANDARD DEVIATION ",
                                               .low = 0.0f,
                                               .high = 32.0f,
                                               .refusal = outOfRange(kExceedsRange),
                                               .erase_row = 13,
                                               .erase_col = 48,
                                               .erase_width = 4});
  c.ground_class = classFromSigma(c.sigma_10m_deg);
}

// Returns the method because the common block does not show which path ran: both classes are set
// each time, but only the chosen method's measurements are written. After a title selection, the
// delta T and sigma fields still hold whatever they held before.
StabilityMethod determineStability(Console& con) {
  const StabilityMethod method = chooseMethod(con);
  switch (method) {
    case StabilityMethod::TitleSelection:
      selectTitles(con);
      break;
    case StabilityMethod::TemperatureDifference:
      enterDeltaT100(con);
      enterDeltaT50(con);
      break;
    // Takes StandardDeviation and any enumerator without a case of its own, so a new method needs
    // a case here as well as a key in chooseMethod.
    default:
      enterSigma100(con);
      enterSigma10(con);
      break;
  }
  return method;
}

}  // namespace tx
