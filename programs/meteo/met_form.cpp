// The meteorological information form: ESC/P lines at tab columns, labels in black, ground
// values in colour 1 and elevated values in colour 5.
#include "programs/meteo/met_form.h"

#include <string>

#include "common/basic_number.h"
#include "common/vocabulary.h"

namespace tx {
namespace {

constexpr int kLabelColour = 0;
constexpr int kGroundColour = 1;
constexpr int kElevatedColour = 5;

// "Wind direction (°) is: " with the degree sign as a superscript "o".
PrintLine& directionLabel(PrintLine& l) {
  // ESC S 0 switches superscript on and ESC T switches it off; without the second the rest of the
  // line would print raised. The label is appended to the caller's line, after whatever tab and
  // colour were set there.
  return l.text("Wind direction (").control("\x1bS0").raw("o").control("\x1bT").text(") is: ");
}

// A line of two values; a value not measured is "N/A", one column to the right.
PrintLine valuesLine(const char* ground_label, const char* elevated_label, bool ground_measured,
                     bool elevated_measured, float ground_value, float elevated_value) {
  // The flags decide what is printed, not the numbers: a measured 0 prints as a number, while a
  // value whose flag is false prints as "N/A" whatever it holds.
  PrintLine l;
  l.tab(3).colour(kLabelColour).text(ground_label);
  if (ground_measured) {
    l.tab(33).colour(kGroundColour).text(plainNumber(ground_value));
  } else {
    l.tab(34).colour(kGroundColour).text("N/A");
  }
  l.tab(41).colour(kLabelColour).text(elevated_label);
  if (elevated_measured) {
    l.tab(70).colour(kElevatedColour).text(plainNumber(elevated_value));
  } else {
    l.tab(71).colour(kElevatedColour).text("N/A");
  }
  return l;
}

}  // namespace

// Computes no meteorology: readings, sectors and class labels come ready from the common block,
// and sources only selects which readings are shown. Lines go out from top to bottom as they are
// built, ground data on the left and elevated data on the right, so the order of the calls is the
// layout of the page.
void printMeteorologicalForm(Console& con, const ClassSources& sources) {
  const Common& c = con.common();
  constexpr StabilityMethod kDeltaT = StabilityMethod::TemperatureDifference;
  constexpr StabilityMethod kSigma = StabilityMethod::StandardDeviation;
  Platform& p = con.platform();

  con.formShown({FormKind::Meteorological});
  con.printEmpty();
  con.print(PrintLine().tab(60).text("Date: ").colour(kGroundColour).text(p.dateText()));
  con.printEmpty();
  // Only the first five characters are kept, so a time text such as 14:05:09 prints as 14:05.
  con.print(PrintLine()
                .tab(60)
                .colour(kLabelColour)
                .text("Time: ")
                .colour(kGroundColour)
                .text(p.timeText().substr(0, 5)));
  con.printEmpty(4);
  con.print(PrintLine().tab(15).doubleWidth().colour(2).text("     EMERGENCY DIRECTOR"));
  con.printEmpty(2);
  con.print(PrintLine().tab(15).doubleWidth().text("METEOROLOGICAL INFORMATION"));
  con.print(
      PrintLine().tab(15).doubleWidth().colour(kLabelColour).text("--------------------------"));
  con.printEmpty(3);
  con.print(PrintLine()
                .tab(8)
                .colour(kGroundColour)
                .text("GROUND RELEASE DATA")
                .tab(45)
                .colour(kElevatedColour)
                .text("ELEVATED RELEASE DATA"));
  con.print(PrintLine()
                .tab(8)
                .colour(kLabelColour)
                .text("-------------------")
                .tab(45)
                .text("---------------------"));
  con.printEmpty(2);

  // A named line, because directionLabel appends to the line it is given and is used twice on it,
  // for the ground side at column 3 and the elevated side at column 43.
  PrintLine direction;
  directionLabel(direction.tab(3));
  direction.tab(35).colour(kGroundColour).text(plainNumber(c.wind_from_10m_deg));
  directionLabel(direction.tab(43).colour(kLabelColour));
  direction.tab(75).colour(kElevatedColour).text(plainNumber(c.wind_from_100m_deg));
  con.print(direction);
  con.printEmpty(2);
  // The line above gives where the wind comes from, while a sector tells where the plume goes. By
  // the rules in sectors.cpp, wind from 90 degrees blows to 270, which falls in sector W.
  con.print(PrintLine()
                .tab(3)
                .colour(kLabelColour)
                .text("The affected sector is: ")
                .tab(34)
                .colour(kGroundColour)
                .text(c.ground_sector)
                .tab(41)
                .colour(kLabelColour)
                .text("The affected sector is:")
                .tab(71)
                .colour(kElevatedColour)
                .text(c.elevated_sector));
  con.printEmpty(2);
  // Both flags are true because wind speeds are shown whichever method gave the classes.
  con.print(valuesLine("Wind speed in mph is: ", "Wind speed in mph is:", true, true,
                       c.wind_speed_10m_mph, c.wind_speed_100m_mph));
  con.printEmpty(2);
  // Each side is tested by itself, since a correction can leave the two levels with different
  // methods. With ground from the temperature difference and elevated from the standard deviation,
  // this line shows a number and "N/A", and the next one "N/A" and a number. A class chosen by
  // title leaves "N/A" in both lines.
  con.print(
      valuesLine("Delta T at 50M-10M is: ", "Delta T at 100M-10M is: ", sources.ground == kDeltaT,
                 sources.elevated == kDeltaT, c.delta_t_50m, c.delta_t_100m));
  con.printEmpty(2);
  const bool elevated_sigma = sources.elevated == kSigma;
  // The two elevated labels differ only in a trailing space; the tab before the value fixes its
  // column, so the space does not shift it.
  con.print(
      valuesLine("Standard Deviation at 10M: ",
                 elevated_sigma ? "Standard Deviation at 100M:" : "Standard Deviation at 100M: ",
                 sources.ground == kSigma, elevated_sigma, c.sigma_10m_deg, c.sigma_100m_deg));
  con.printEmpty(2);
  con.print(PrintLine()
                .tab(3)
                .colour(kLabelColour)
                .text("Wind conditions are: ")
                .tab(40)
                .text("Wind conditions are:  "));
  con.printEmpty();
  // Labels made in stability.cpp are padded on the left to 21 characters, so from these tabs they
  // end at columns 38 and 76 for every class. Trimming them would lose that alignment.
  con.print(PrintLine()
                .tab(18)
                .colour(kGroundColour)
                .text(c.ground_class)
                .tab(56)
                .colour(kElevatedColour)
                .text(c.elevated_class));
  con.printEmpty(2);
  con.print(PrintLine().colour(kLabelColour).text(std::string(77, '-')));
  con.formFeed();
}

}  // namespace tx
