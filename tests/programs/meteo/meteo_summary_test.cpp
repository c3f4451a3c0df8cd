// TX_METEO's summary in monochrome and colour, its question, and the correction menu with
// the return to the summary after each corrected value.
#include <gtest/gtest.h>

#include <functional>

#include "common/console.h"
#include "programs/meteo/stability.h"
#include "tests/meteo_road.h"

namespace tx::test {
namespace {

// Runs TX_METEO on keys queued beforehand and compares what it leaves on the screen, in the common
// area and on the printer. The keys are used up in the order they were queued, so a road is built
// in that order: firstPass, then flags and colours, the wind readings, the method with its values,
// and last the answer to the summary's question. With no answer queued, the run stops with the
// summary still standing, and the layout tests read it there. A message that is wiped before the
// run ends is caught by a Watch set up before runMeteo.
std::string rule(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    // The box character takes several bytes in UTF-8, so std::string's count-and-char constructor
    // cannot repeat it. n counts screen columns, not bytes.
    s += "─";
  }
  return s;
}

std::string spaces(int n) {
  // n must not be negative: the cast would turn it into a huge count and the constructor would
  // throw. Callers that subtract columns rely on the text before the gap being short enough.
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The first pass of the acceptance road: directions 90 and 270, speeds 10 and 5 mph,
// method 2 with ΔT100 -2.9 and ΔT50 -0.97.
void acceptanceRoad(Road& r) {
  // The 100 m reading comes before the 10 m one in both pairs: 90 and 10 mph belong to 100 m, 270
  // and 5 mph to 10 m.
  windReadings(r, "90", "270", "10", "5");
  r.platform.keys("2");
  // The elevated difference is typed first here too. No key follows for the summary's question, so
  // each test adds its own answer or leaves the summary standing.
  typeLines(r, {"-2.9", "-0.97"});
}

void colourMode(Road& r) {
  // The flag and the platform's colours are set together. Foreground 6 is the one the tests expect
  // to be current again once the summary is drawn.
  r.common.colour_flag = ColourFlag::Colour;
  r.platform.setColour(6, 1, 2);
}

TEST(MeteoSummary, MonochromeWritesEachValueRightAfterItsLabel) {
  Road r;
  firstPass(r);
  acceptanceRoad(r);
  runMeteo(r);
  // An empty body row: 40 blanks put the divider at column 41. The frame agrees, as a corner and
  // 39 dashes fill columns 1 to 40, and 38 more dashes bring the right corner to column 80.
  const std::string bar = spaces(40) + "│";
  // The rows are written without trailing blanks. The directions are those typed, where the wind
  // comes from, while the sector is where it goes: 270 - 180 = 90 gives E on the ground side, and
  // 90 + 180 = 270 gives W on the elevated side.
  const std::string expected[] = {
      "",
      "",
      "Date: 06-15-1990" + spaces(48) + "Time: 21:15",
      spaces(28) + "METEOROLOGICAL INPUT DATA",
      spaces(28) + "-------------------------",
      "",
      spaces(7) + "GROUND RELEASE DATA" + spaces(25) + "ELEVATED RELEASE DATA",
      "┌" + rule(39) + "┬" + rule(38) + "┐",
      "  Wind Direction at 10 M:    270 " + spaces(7) + "│Wind Direction at 100 M:   90",
      bar,
      "  Wind Speed at 10 M level:        5    │Wind Speed at 100 M level:       10",
      bar,
      "  Delta T at 50 M - 10 M is:    -.97    │Delta T at 100 M - 10 M is:    -2.9",
      bar,
      // The ground label ends at column 39, before the divider of the right half.
      "  Stability Class:   C/SLIGHTY UNSTABLE │Stability Class:   C/SLIGHTLY UNSTABLE",
      bar,
      "  The affected sector is:           E   │The affected sector is:           W",
      bar,
      "  Standard Deviation at 10 M: N/A       │Standard Deviation at 100 M: N/A",
      "└" + rule(39) + "┴" + rule(38) + "┘",
      "",
      spaces(24) + "  IS THE DATA LISTED ABOVE CORRECT?",
      spaces(24) + "               (Y/N)",
  };
  for (int row = 1; row <= 23; ++row) {
    // Screen rows count from 1 and the array from 0, hence row - 1. Row 24 has no expected text
    // and is checked for colour only.
    EXPECT_EQ(r.line(row), expected[row - 1]) << "row " << row;
  }
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // -1 is the foreground of a cell written without a colour. ASSERT leaves the test at the
      // first wrong cell, where EXPECT could report up to 24 x 80 = 1920 of them.
      ASSERT_EQ(r.platform.screen().cell(row, col).attr.fg, -1) << row << "," << col;
    }
  }
}

// Long ground-side values and every class label end before the divider at column 41, in
// both modes; the label before them keeps its text.
TEST(MeteoSummary, GroundSideEndsBeforeTheDivider) {
  for (const bool colour : {false, true}) {
    // A std::string is walked rather than the bare literal, whose closing NUL would come round as
    // an eighth letter.
    for (const char letter : std::string("ABCDEFG")) {
      SCOPED_TRACE(std::string(colour ? "colour " : "monochrome ") + letter);
      Road r;
      firstPass(r);
      if (colour) {
        colourMode(r);
      }
      // The 10 m values are the long ones, eight characters each, since the ground side is the
      // half that has a divider to its right.
      windReadings(r, "90", "359.9999", "10", "12.34567");
      // Method 1 takes the class letter itself, and the Y confirms that class. It does not answer
      // the summary's question, so the summary is still on the screen afterwards.
      r.platform.keys("1").keys(std::string(1, letter)).keys("Y");
      runMeteo(r);
      // The label starts at column 19 and must be 21 characters wide, padding included, to end at
      // column 39. The comparison over 40 columns then needs one blank before the divider, so a
      // label of another width fails.
      const std::string label = classLabel(letter);
      // At the colour column in both modes: it ends at column 39.
      EXPECT_EQ(r.text(15, 1, 40), RowText().at(2, " Stability Class:").at(19, label).str() + " ");
      EXPECT_NE(r.text(9, 2, 39).find(" 359.9999"), std::string::npos);
      // Ten columns from 32: a blank for the sign, the eight characters of 12.34567 in columns 33
      // to 40, and the divider untouched in column 41.
      EXPECT_EQ(r.text(11, 32, 10), " 12.34567│");
      EXPECT_EQ(r.text(9, 41, 1), "│");
      // The labels are read again because a long value that was moved left to make room could have
      // overwritten their ends.
      EXPECT_EQ(r.text(9, 2, 24), " Wind Direction at 10 M:");
      EXPECT_EQ(r.text(11, 2, 26), " Wind Speed at 10 M level:");
    }
  }
}

// A correction through another method's value makes that method the one shown for its
// level: the summary and the form always show the values that the two classes came from.
TEST(MeteoSummary, CorrectionsShowTheValuesTheClassesCameFrom) {
  // The two values of one summary row. The texts are as the program writes numbers: a blank in
  // place of a plus sign, a blank after the number and no zero before the point, so -0.97 becomes
  // "-.97 ".
  struct Side {
    const char* ground;  // nullptr: "N/A"
    const char* elevated;
  };
  // One correction made after one method. With method 2 and item 7, the 100 m deviation of 22.5
  // replaces the elevated temperature difference: that side of row 13 turns to N/A and row 19
  // gains " 22.5 ", while the ground side keeps "-.97 ". Method 1 starts with N/A in all four
  // places, as its class came from a letter.
  struct Case {
    const char* method_keys;
    // Values typed after the method key, 100 m first: for method 3, "20" is the elevated deviation
    // and "5" the ground one.
    std::vector<const char*> method_lines;
    char item;
    const char* typed;
    Side delta_t;
    Side sigma;
  } cases[] = {
      {"1CY", {}, '1', "-3.61", {nullptr, "-3.61 "}, {nullptr, nullptr}},
      {"1CY", {}, '2', "2.56", {" 2.56 ", nullptr}, {nullptr, nullptr}},
      {"1CY", {}, '7', "22.5", {nullptr, nullptr}, {nullptr, " 22.5 "}},
      {"1CY", {}, '8', "2.09", {nullptr, nullptr}, {" 2.09 ", nullptr}},
      {"2", {"-2.9", "-.97"}, '1', "-3.61", {"-.97 ", "-3.61 "}, {nullptr, nullptr}},
      {"2", {"-2.9", "-.97"}, '2', "2.56", {" 2.56 ", "-2.9 "}, {nullptr, nullptr}},
      {"2", {"-2.9", "-.97"}, '7', "22.5", {"-.97 ", nullptr}, {nullptr, " 22.5 "}},
      {"2", {"-2.9", "-.97"}, '8', "2.09", {nullptr, "-2.9 "}, {" 2.09 ", nullptr}},
      {"3", {"20", "5"}, '1', "-3.61", {nullptr, "-3.61 "}, {" 5 ", nullptr}},
      {"3", {"20", "5"}, '2', "2.56", {" 2.56 ", nullptr}, {nullptr, " 20 "}},
      {"3", {"20", "5"}, '7', "22.5", {nullptr, nullptr}, {" 5 ", " 22.5 "}},
      {"3", {"20", "5"}, '8', "2.09", {nullptr, nullptr}, {" 2.09 ", " 20 "}},
  };
  // Row 13 or 19 of the colour summary; "N/A" of a standard deviation stands one column on.
  auto row = [](const char* ground_label, const char* elevated_label, Side side, int na_shift) {
    // A number goes to column 34 or 75. N/A goes to the same columns in row 13, where na_shift is
    // 0, and to 35 or 76 in row 19, where it is 1.
    return RowText()
        .at(2, ground_label)
        .at(side.ground ? 34 : 34 + na_shift, side.ground ? side.ground : "N/A")
        .at(41, elevated_label)
        .at(side.elevated ? 75 : 75 + na_shift, side.elevated ? side.elevated : "N/A")
        .str();
  };
  // A form line: labels in black at tabs 3 and 41, values at tabs 33 and 70 ("N/A" at 34
  // and 71) in the side colours.
  auto formLine = [](const std::string& ground_label, Side side,
                     const std::string& elevated_label) {
    // The NUL colour byte is added as a one-character std::string. Inside a plain literal it would
    // end the text there when the literal is converted or appended.
    std::string l = "  \x1br" + std::string(1, '\0') + ground_label;
    // col is the next free print column. It starts at 3 after the two blanks and counts printed
    // characters only, as the three-byte colour sequences take no room on the paper. "Delta T at
    // 50M-10M is: " has 23 characters, so col is 26, and N/A at column 34 needs 8 blanks.
    int col = 3 + static_cast<int>(ground_label.size());
    const std::string ground = side.ground ? side.ground : "N/A";
    const int ground_col = side.ground ? 33 : 34;
    l += spaces(ground_col - col) + "\x1br\x01" + ground;
    col = ground_col + static_cast<int>(ground.size());
    // The gap depends on the length of the ground value: " 2.56 " from column 33 leaves col at 39
    // and needs 2 blanks, N/A from column 34 leaves it at 37 and needs 4.
    l += spaces(41 - col) + "\x1br" + std::string(1, '\0') + elevated_label;
    col = 41 + static_cast<int>(elevated_label.size());
    const std::string elevated = side.elevated ? side.elevated : "N/A";
    const int elevated_col = side.elevated ? 70 : 71;
    return l + spaces(elevated_col - col) + "\x1br\x05" + elevated + "\r\n";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method_keys) + " then " + c.item);
    Road r;
    firstPass(r);
    colourMode(r);
    // With the flag unset a printer counts as present, so the same run yields both the summary and
    // the form.
    r.common.no_printer_flag = NoPrinterFlag::Unset;
    windReadings(r);
    r.platform.keys(c.method_keys);
    for (const char* l : c.method_lines) {
      r.platform.line(l);
    }
    // N opens the correction menu, the item asks for its value, and the last Y accepts the new
    // summary and prints the form. The accepted summary stays on the screen, so its rows can still
    // be read after the run.
    r.platform.keys("N").keys(std::string(1, c.item)).line(c.typed).keys("Y");
    runMeteo(r);
    EXPECT_EQ(
        r.line(13),
        row(" Delta T at 50 M - 10 M is:    ", "│Delta T at 100 M - 10 M is:    ", c.delta_t, 0));
    EXPECT_EQ(r.line(19),
              row(" Standard Deviation at 10 M: ", "│Standard Deviation at 100 M: ", c.sigma, 1));
    const std::string& printed = r.platform.printed;
    // The line is looked for anywhere in the output, because the rest of the form is not of
    // interest here.
    EXPECT_NE(
        printed.find(formLine("Delta T at 50M-10M is: ", c.delta_t, "Delta T at 100M-10M is: ")),
        std::string::npos);
    EXPECT_NE(printed.find(formLine("Standard Deviation at 10M: ", c.sigma,
                                    c.sigma.elevated ? "Standard Deviation at 100M:"
                                                     : "Standard Deviation at 100M: ")),
              std::string::npos);
  }
}

TEST(MeteoSummary, ColourPutsValuesAtTheirColumnsInTheirSideColours) {
  Road r;
  firstPass(r);
  colourMode(r);
  acceptanceRoad(r);
  runMeteo(r);
  // Values start at fixed columns here instead of following their labels. The class labels fill
  // their halves exactly: 21 characters from column 19 end at 39, and 21 from column 60 end at 80,
  // the edge of the screen.
  const std::string expected[] = {
      RowText().at(1, " Date: ").at(8, "06-15-1990").at(65, "Time: ").at(72, "21:15").str(),
      RowText()
          .at(2, " Wind Direction at 10 M:   ")
          .at(34, " 270 ")
          .at(41, "│Wind Direction at 100 M:  ")
          .at(75, " 90 ")
          .str(),
      RowText()
          .at(2, " Wind Speed at 10 M level:       ")
          .at(34, " 5 ")
          .at(41, "│Wind Speed at 100 M level:      ")
          .at(75, " 10 ")
          .str(),
      RowText()
          .at(2, " Delta T at 50 M - 10 M is:    ")
          .at(34, "-.97 ")
          .at(41, "│Delta T at 100 M - 10 M is:    ")
          .at(75, "-2.9 ")
          .str(),
      RowText()
          .at(2, " Stability Class:  ")
          .at(19, "   C/SLIGHTY UNSTABLE")
          .at(41, "│Stability Class: ")
          .at(60, "  C/SLIGHTLY UNSTABLE")
          .str(),
      RowText()
          .at(2, " The affected sector is:           ")
          .at(35, "E")
          .at(41, "│The affected sector is:           ")
          .at(76, "W")
          .str(),
      RowText()
          .at(2, " Standard Deviation at 10 M: ")
          .at(35, "N/A")
          .at(41, "│Standard Deviation at 100 M: ")
          .at(76, "N/A")
          .str(),
  };
  // These rows pair with the expected texts by position, so a row added to one list must be added
  // to the other and to the loop's limit.
  const int rows[] = {3, 9, 11, 13, 15, 17, 19};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(r.line(rows[i]), expected[i]) << "row " << rows[i];
  }

  auto fg = [&](int row, int col) { return r.platform.screen().cell(row, col).attr.fg; };
  // Sampled cells: 4 for ground values, 5 for elevated ones, 6 for labels and frame, 3 for date
  // and time, 14 for the title and the question. The column must hit a visible character: " 270 "
  // placed at 34 is sampled at 35, "-.97 " at 34 itself.
  struct Colour {
    int row, col, fg;
  } colours[] = {
      {3, 2, 6},   {3, 8, 3},   {3, 65, 6},  {3, 72, 3},  {4, 29, 14}, {5, 29, 14},  {7, 8, 4},
      {7, 52, 5},  {8, 1, 6},   {9, 2, 6},   {9, 35, 4},  {9, 41, 6},  {9, 76, 5},   {11, 35, 4},
      {11, 76, 5}, {13, 34, 4}, {13, 75, 5}, {15, 22, 4}, {15, 41, 6}, {15, 62, 5},  {17, 35, 4},
      {17, 76, 5}, {19, 35, 4}, {19, 76, 5}, {10, 41, 6}, {20, 1, 6},  {22, 27, 14}, {23, 40, 14},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(fg(c.row, c.col), c.fg) << c.row << "," << c.col;
  }
  // Drawing must end with the base colour current again, or later output would take the colour of
  // the question.
  EXPECT_EQ(r.platform.screen().attr().fg, 6);
}

TEST(MeteoSummary, NotApplicableForTheMethodsNotUsed) {
  // N/A stands at columns 34 and 75 in this row, one column left of where the deviation row has
  // it.
  const std::string delta_t_not_used = RowText()
                                           .at(2, " Delta T at 50 M - 10 M is:    ")
                                           .at(34, "N/A")
                                           .at(41, "│Delta T at 100 M - 10 M is:    ")
                                           .at(75, "N/A")
                                           .str();
  const std::string sigma_label_10 = " Standard Deviation at 10 M: ";
  const std::string sigma_label_100 = "│Standard Deviation at 100 M: ";
  struct Case {
    const char* method_keys;
    std::vector<const char*> typed;
    std::string delta_t_row;  // row 13 in colour
    std::string sigma_row;    // row 19 in colour
  } cases[] = {
      {"1CY",
       {},
       delta_t_not_used,
       RowText().at(2, sigma_label_10).at(35, "N/A").at(41, sigma_label_100).at(76, "N/A").str()},
      {"3",
       {"20", "5"},
       delta_t_not_used,
       RowText().at(2, sigma_label_10).at(34, " 5 ").at(41, sigma_label_100).at(75, " 20 ").str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method_keys);
    Road r;
    firstPass(r);
    colourMode(r);
    // Non-zero leftovers show that the summary goes by the method chosen and not by whether a
    // value is set. With method 1 both must stay hidden; with method 3 the typed 5 replaces the 7.
    r.common.delta_t_100m = 1.5f;  // left from an earlier run: not shown
    r.common.sigma_10m_deg = 7.0f;
    windReadings(r);
    r.platform.keys(c.method_keys);
    for (const char* t : c.typed) {
      r.platform.line(t);
    }
    runMeteo(r);
    EXPECT_EQ(r.line(13), c.delta_t_row);
    EXPECT_EQ(r.line(19), c.sigma_row);
  }
}

TEST(MeteoSummary, WrongKeyAtTheQuestion) {
  Road r;
  firstPass(r);
  colourMode(r);
  acceptanceRoad(r);
  // A lower-case y is refused, as the question takes capitals only.
  r.platform.keys("y");
  Watch message(r, 21, 30, 27);
  runMeteo(r);
  // One entry means that the message came up once. It is gone by the end of the run, so the screen
  // alone could not prove it.
  ASSERT_EQ(message.seen.size(), 1u);
  EXPECT_EQ(message.seen[0].text, "INCORRECT INPUT, TRY AGAIN ");
  EXPECT_EQ(message.seen[0].fg, 8);
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.text(21, 30, 27), spaces(27));
  EXPECT_EQ(r.text(22, 25, 35), "  IS THE DATA LISTED ABOVE CORRECT?");
  EXPECT_EQ(r.platform.screen().attr().fg, 6);
  // 9,752 pause counts and the beep.
  Road quiet;
  firstPass(quiet);
  colourMode(quiet);
  acceptanceRoad(quiet);
  runMeteo(quiet);
  // Both roads differ only in the wrong key, so the time they share cancels out. What remains is
  // 9752 counts of 100 microseconds, 975200, plus 250000 for the beep.
  EXPECT_EQ(r.platform.nowMicros() - quiet.platform.nowMicros(), 250000 + 975200);
}

TEST(MeteoSummary, CorrectionMenuAsDrawnAndItsWrongKeys) {
  Road r;
  firstPass(r);
  acceptanceRoad(r);
  // N opens the menu; 9, which is no item, and the letter a are then refused with a beep each.
  r.platform.keys("N9a");
  Watch message(r, 22, 24, 27);
  runMeteo(r);
  // Item 4 is missing from this list because its row also holds the prompt and is compared whole
  // further down.
  const ScreenLine expected[] = {
      {4, 12, " Enter the number corresponding to the data to be corrected."},
      {6, 10, "                     1.  Temp. Diff. at 100M - 10M"},
      {8, 10, "                     2.  Temp. Diff. at 50M - 10M"},
      {10, 10, "                     3.  Wind Speed at 100M"},
      {14, 10, "                     5.  Wind Direction at 100M"},
      {16, 10, "                     6.  Wind Direction at 10M"},
      {18, 10, "                     7.  Wind Deviation at 100M"},
      {20, 10, "                     8.  Wind Deviation at 10M"},
  };
  for (const auto& l : expected) {
    const std::string text = l.text;
    EXPECT_EQ(r.text(l.row, l.col, static_cast<int>(text.size())), text) << l.row;
  }
  // "CHOICE ?" stands whole in front of the blanks of the row-12 item.
  EXPECT_EQ(r.line(12), RowText()
                            .at(2, "│")
                            .at(10, "                     4.  Wind Speed at 10M")
                            .at(4, "CHOICE ?")
                            .at(78, "│")
                            .str());
  EXPECT_EQ(r.text(2, 2, 1), "┌");
  EXPECT_EQ(r.platform.beeps(), 2);
  EXPECT_TRUE(message.saw("INCORRECT INPUT, TRY AGAIN "));
  EXPECT_EQ(r.text(22, 24, 27), spaces(27));
}

// Each item of the correction menu asks its value once and comes back to the summary.
TEST(MeteoSummary, EachCorrectionReturnsToTheSummary) {
  // check looks at the corrected value and, for most items, at what was derived from it. Several
  // cases also look at the other level, which must keep its earlier result.
  struct Case {
    char item;
    const char* typed;
    const char* screen_text;  // the entry screen asked
    std::function<void(const Common&)> check;
  } cases[] = {
      {'1', "-3.61", "Enter delta T from 100 M - 10 M.",
       [](const Common& c) {
         EXPECT_EQ(c.delta_t_100m, -3.61f);
         EXPECT_EQ(c.elevated_class, " A/EXTREMELY UNSTABLE");
         EXPECT_EQ(c.ground_class, "   C/SLIGHTY UNSTABLE");
       }},
      {'2', "2.56", "Enter delta T from 50 M - 10 M.",
       [](const Common& c) {
         EXPECT_EQ(c.ground_class, "   G/EXTREMELY STABLE");
         EXPECT_EQ(c.elevated_class, "  C/SLIGHTLY UNSTABLE");
       }},
      {'3', "50", "What is the wind speed in mph at the 100 M level?",
       [](const Common& c) {
         EXPECT_EQ(c.wind_speed_100m_mph, 50.0f);
         // The expected value repeats the multiplication in single precision, so exact equality
         // holds; 50 mph gives about 22.35 m/s.
         EXPECT_EQ(c.elevated_wind_m_s, 50.0f * 0.447f);
       }},
      {'4', "0", "What is the wind speed in mph at the 10 M level?",
       [](const Common& c) {
         EXPECT_EQ(c.wind_speed_10m_mph, 0.0f);
         EXPECT_EQ(c.ground_wind_m_s, 0.0f);
       }},
      {'5', "0", "In degrees, what direction is the wind coming from at the 100 M level?",
       [](const Common& c) {
         EXPECT_EQ(c.wind_to_100m_deg, 180.0f);
         EXPECT_EQ(c.elevated_sector, "S");
         EXPECT_EQ(c.ground_sector, "E");
       }},
      {'6', "349.5", "In degrees, what direction is the wind coming from at the 10 M level?",
       [](const Common& c) {
         // 349.5 - 180 = 169.5, a direction that is not due south and still counts as sector S.
         EXPECT_EQ(c.wind_to_10m_deg, 169.5f);
         EXPECT_EQ(c.ground_sector, "S");
         EXPECT_EQ(c.elevated_sector, "W");
       }},
      {'7', "22.5", " Enter the Standard Deviation value of the wind at the 100 M level.",
       [](const Common& c) {
         EXPECT_EQ(c.sigma_100m_deg, 22.5f);
         EXPECT_EQ(c.elevated_class, " A/EXTREMELY UNSTABLE");
       }},
      {'8', "2.09", "Enter the Standard Deviation value of the wind at the 10 M level.",
       [](const Common& c) {
         EXPECT_EQ(c.sigma_10m_deg, 2.09f);
         EXPECT_EQ(c.ground_class, "   G/EXTREMELY STABLE");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The first road stops before a value is typed, so that the entry screen can be read. The
    // second repeats it with the value and goes on to the summary.
    Road asked;
    firstPass(asked);
    acceptanceRoad(asked);
    asked.platform.keys("N").keys(std::string(1, c.item));
    runMeteo(asked);
    EXPECT_NE(asked.screen().find(c.screen_text), std::string::npos);

    Road r;
    firstPass(r);
    acceptanceRoad(r);
    // Nothing is queued after the value: if the program asked again, the run would stop there and
    // the summary would not be on the screen.
    r.platform.keys("N").keys(std::string(1, c.item)).line(c.typed);
    runMeteo(r);
    EXPECT_EQ(r.text(4, 29, 25), "METEOROLOGICAL INPUT DATA");
    EXPECT_EQ(r.text(22, 27, 33), "IS THE DATA LISTED ABOVE CORRECT?");
    c.check(r.common);
  }
}

// The acceptance road: the summary, a correction of the 100 m direction to 0, the summary
// again with both sectors, then the hand-over.
TEST(MeteoSummary, AcceptanceRoadWithACorrection) {
  Road r;
  firstPass(r, false);
  r.platform.keys(" ");
  acceptanceRoad(r);
  // Item 5 corrects the 100 m direction. A wind from 0 goes to 180, so the elevated sector changes
  // from W to S while the ground sector stays E.
  r.platform.keys("N5").line("0");
  runMeteo(r);
  EXPECT_EQ(r.line(9),
            "  Wind Direction at 10 M:    270 " + spaces(7) + "│Wind Direction at 100 M:   0");
  EXPECT_EQ(r.line(17),
            "  The affected sector is:           E   │The affected sector is:           S");
  EXPECT_EQ(r.common.wind_to_100m_deg, 180.0f);

  // The same road again with Y at the end: the first run had to stop at the summary to show its
  // rows, this one goes on to the next program.
  Road done;
  firstPass(done, false);
  done.platform.keys(" ");
  acceptanceRoad(done);
  done.platform.keys("N5").line("0").keys("Y");
  runMeteo(done);
  EXPECT_EQ(done.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
  EXPECT_EQ(done.common.elevated_sector, "S");
  EXPECT_EQ(done.common.ground_sector, "E");
  // A new direction must not disturb the classes, which came from the temperature differences.
  EXPECT_EQ(done.common.elevated_class, "  C/SLIGHTLY UNSTABLE");
  EXPECT_EQ(done.common.ground_class, "   C/SLIGHTY UNSTABLE");
  EXPECT_EQ(done.common.back_from_help, BackFromHelp::Ordinary);
  EXPECT_EQ(done.platform.printed, "");  // no printer
}

}  // namespace
}  // namespace tx::test
