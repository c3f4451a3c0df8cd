// The Emergency Director form, byte for byte against a hand-written fixture, and its
// variants by height and kind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/cp437.h"
#include "tests/proj_road.h"

namespace tx::test {
namespace {

// The fixture notation: [cN] is ESC "r" and the byte N, [SO] character 14, [FF] character
// 12; every line break is CR LF.
std::string decode(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The marker is four characters long, so i moves on by 3 here and the loop's own ++i makes the
    // fourth step. The same holds for [FF] and [cN].
    if (text.compare(i, 4, "[SO]") == 0) {
      bytes += '\x0e';
      i += 3;
    } else if (text.compare(i, 4, "[FF]") == 0) {
      bytes += '\x0c';
      i += 3;
    } else if (text.compare(i, 2, "[c") == 0 && i + 3 < text.size() && text[i + 3] == ']') {
      bytes += "\x1br";
      // Subtracting '0' turns the digit into the raw byte it names: "[c1]" becomes ESC, "r" and
      // the byte 0x01, not the printable character "1".
      bytes += static_cast<char>(text[i + 2] - '0');
      i += 3;
    } else if (text[i] == '\n') {
      bytes += "\r\n";
    } else {
      bytes += text[i];
    }
  }
  // The conversion comes last because the loop copies UTF-8 one byte at a time. A character such
  // as "│" is whole again only in the finished string.
  return toCp437(bytes);
}

// A whole form: the last line holds the form feed and has no line end.
std::string formFixture(const std::string& name) {
  // A file that cannot be opened gives an empty fixture and no error of its own, so look at the
  // path first if a whole form is reported as different.
  std::ifstream in(std::string(TX_FIXTURES) + "/proj/" + name);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  // An editor's closing newline would become a CR LF after the form feed. One newline is removed,
  // and a second one would stay and be decoded.
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return decode(text);
}

// The printed lines, CR LF removed, control bytes left in.
std::vector<std::string> printedLines(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = printed.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(printed.substr(start, at - start));
  }
  // What follows the last CR LF is kept too, even if it is empty. A form with 37 line ends
  // therefore gives 38 entries, the last being the lone form feed.
  lines.push_back(printed.substr(start));
  return lines;
}

// The "N" answers the duration question and the space leaves the result screen. The form has been
// printed by the time the first closing question stands, which the last check confirms.
TEST(DirectorForm, WorkedExampleMatchesTheFixture) {
  Road r;
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  workedExampleSource(r.platform);
  r.platform.keys("N ");
  r.run("TX_PROJ");
  EXPECT_EQ(r.platform.printed, formFixture("director_form_elevated.txt"));
  EXPECT_TRUE(shows(r, 11, 14, "Do you want to calculate off-centerline dose rates?"));
}

// A projection recomputed from the common block and printed.
Road& printedProjection(Road& r) {
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.common.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  r.common.release_duration_h = 2;
  r.common.kept.operator_method_flag = YesNoFlag::Yes;
  r.common.kept.iodine_indicator = 1;
  r.common.flow_rate_cfm = 1250;
  r.platform.keys(" ");
  return r;
}

// The air sample flag outranks the operator method flag: the last row has operator method No and
// still gets "USING FIELD DATA". Without an air sample, No gives "USING DESIGN BASIS".
TEST(DirectorForm, TitleLinesByHeightAndKind) {
  struct Case {
    bool ground;
    AirSampleFlag air_sample;
    YesNoFlag operator_method;
    // Each title is written as two literals because a hex escape takes in every hex digit that
    // follows it. In one literal the F of "FOR" would become part of \x0e.
    const char* title_line;  // line 15 of the form
  } cases[] = {
      {false, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes,
       "                      \x0e"
       "FOR AN ELEVATED RELEASE"},
      {true, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes,
       "                        \x0e"
       "FOR A GROUND RELEASE"},
      {false, AirSampleFlag::NotFromAirSample, YesNoFlag::No,
       "  \x0e"
       "FOR ELEVATED RELEASE USING DESIGN BASIS"},
      {true, AirSampleFlag::NotFromAirSample, YesNoFlag::No,
       "   \x0e"
       "FOR GROUND RELEASE USING DESIGN BASIS"},
      {false, AirSampleFlag::FromAirSample, YesNoFlag::Yes,
       "    \x0e"
       "FOR ELEVATED RELEASE USING FIELD DATA"},
      {true, AirSampleFlag::FromAirSample, YesNoFlag::No,
       "     \x0e"
       "FOR GROUND RELEASE USING FIELD DATA"},
  };
  for (const auto& c : cases) {
    Road r;
    printedProjection(r);
    if (c.ground) {
      r.common.ground_method_flag = YesNoFlag::Yes;
      r.common.kept.ground_release_rate_ci_s = 1E-4f;
      r.common.kept.mixture_dose_factor = 316000;
    } else {
      r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
      r.common.kept.release_rate_ci_s = 0.062f;
      r.common.kept.mixture_dose_factor = 530000;
    }
    r.common.air_sample_flag = c.air_sample;
    r.common.kept.operator_method_flag = c.operator_method;
    r.run("TX_PROJ");
    const auto lines = printedLines(r.platform.printed);
    // The count is asserted before lines[14] is read, since a shorter form would be indexed past
    // its end. A failure here leaves the test, so the remaining cases are not run.
    ASSERT_EQ(lines.size(), 38u) << c.title_line;
    EXPECT_EQ(lines[14], c.title_line);
    EXPECT_EQ(lines.back(), "\f");
  }
}

TEST(DirectorForm, GroundFormPrintsTheGroundMeteorologyAndFlowLabel) {
  Road r;
  printedProjection(r);
  r.common.ground_method_flag = YesNoFlag::Yes;
  r.common.kept.ground_release_rate_ci_s = 1E-4f;
  r.common.kept.mixture_dose_factor = 316000;
  r.run("TX_PROJ");
  const auto lines = printedLines(r.platform.printed);
  ASSERT_EQ(lines.size(), 38u);
  // The two directions are opposites: wind from 45 degrees blows towards 45 + 180 = 225, which is
  // the SW named as the affected sector below.
  EXPECT_EQ(lines[28], decode("    [c0]Wind Direction (From): [c1] 45         "
                              "[c0]Release Duration (hrs): [c1] 2 "));
  EXPECT_EQ(lines[30], decode("    [c0]Wind Direction (To):   [c1] 225        "
                              "[c0]Release Flow Rate (cfm): [c1] 1250 "));
  EXPECT_EQ(lines[32], decode("    [c0]Affected Sector:        [c1]SW         "
                              "[c0]Stability Class: [c1]            D/NEUTRAL"));
  EXPECT_EQ(lines[34], decode("    [c0]Wind Speed (mph):      [c1] 5 "));
}

// Hours above 99 are printed as computed, and 100 where a rate is 0 or negative (a guide
// that is never reached: the screen shows "> 99" for both).
TEST(DirectorForm, PrintedHoursAreTheOnesKeptFromTheScreen) {
  Road r;
  printedProjection(r);
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  // Wind speed, release rate and dose factor are all 1 here, so the whole body rate at each
  // distance is the table entry itself. The hours are 1000 divided by that rate: 1000 / 20 = 50 at
  // 2 miles, and 100 for the entries 0 and -4.
  r.common.elevated_table[3] = {0, 1000.0f / 150.0f, 20, -4, 0};
  r.common.elevated_wind_m_s = 1;
  r.common.kept.release_rate_ci_s = 1;
  r.common.kept.mixture_dose_factor = 1;
  r.common.kept.iodine_indicator = 0;  // no radioiodine: thyroid rates 0, hours 100
  r.run("TX_PROJ");
  const auto lines = printedLines(r.platform.printed);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[21], decode("[c0]   .3 MILE │   [c1] 0.00E+00   0.00E+00   1.00E+02   "
                              "0.00E+00   0.00E+00   1.00E+02 "));
  // The last 43 characters are the whole body hours and the three thyroid columns. The entry 1000
  // / 150 was chosen so that the hours come to 150, above the 99 where the screen stops counting.
  EXPECT_EQ(lines[22].substr(lines[22].size() - 43), " 1.50E+02   0.00E+00   0.00E+00   1.00E+02 ");
  EXPECT_EQ(lines[23], decode("[c0]   2 MILES │   [c1] 2.00E+01   4.00E+01   5.00E+01   "
                              "0.00E+00   0.00E+00   1.00E+02 "));
  EXPECT_EQ(lines[24], decode("[c0]   5 MILES │   [c1]-4.00E+00  -8.00E+00   1.00E+02   "
                              "0.00E+00   0.00E+00   1.00E+02 "));
}

TEST(DirectorForm, FieldFormPrintsNotApplicableForTheFlow) {
  Road r;
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.common.field_monitoring_flag = YesNoFlag::Yes;
  r.common.field_release_type = FieldReleaseType::Ground;
  r.common.air_sample_flag = AirSampleFlag::FromAirSample;
  r.common.release_duration_h = 2;
  r.common.kept.iodine_indicator = 1;
  // Field rates are taken as given. A rate of 1 over 2 hours is a dose of 2, and 1000 / 1 gives
  // 1.00E+03 hours. "N/A" follows its control bytes directly, without the leading space that a
  // number has.
  r.common.whole_body_rates_mrem_h = {1, 1, 1, 1, 1};
  r.platform.keys(" ");
  r.run("TX_PROJ");
  const auto lines = printedLines(r.platform.printed);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[14], decode("     [SO]FOR GROUND RELEASE USING FIELD DATA"));
  EXPECT_EQ(lines[30], decode("    [c0]Wind Direction (To):   [c1] 225        "
                              "[c0]Release Flow Rate (cfm): [c1]N/A"));
  EXPECT_EQ(lines[22], decode("[c0]   1 MILE  │   [c1] 1.00E+00   2.00E+00   1.00E+03   "
                              "0.00E+00   0.00E+00   1.00E+02 "));
}

// A printer that stops answering in the middle of the form: the handler's message, a key,
// and the same line again, so that the form comes out whole.
TEST(DirectorForm, PrinterFaultRetriesTheLineThatFailed) {
  Road r;
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  workedExampleSource(r.platform);
  // The wait lets the message come up before the space that answers it is typed.
  r.platform.keys("N ").wait(1).keys(" ");
  // The zeros let the first lines through and the nonzero entry fails one in the middle of the
  // form. Comparing with the same fixture as the undisturbed run shows that the repeated line is
  // neither lost nor doubled.
  r.platform.printer_faults = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24};
  auto told = watchFor(r, 20, 24, "C H E C K  P R I N T E R");
  r.run("TX_PROJ");
  EXPECT_TRUE(*told);
  EXPECT_EQ(r.platform.printed, formFixture("director_form_elevated.txt"));
}

}  // namespace
}  // namespace tx::test
