// The result screens: titles by height and kind, the table and its write order, the footer
// with the meteorology of the release height, colour and monochrome, the doses in the
// common block and the wait before the form.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/basic_number.h"
#include "programs/program_table.h"
#include "tests/proj_road.h"

namespace tx::test {
namespace {

// A projection recomputed from the common block (recalculation choice "2"), stopped at the
// result screen's wait.
Road& recalculated(Road& r) {
  firstPass(r);
  r.common.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  // Two hours is the duration the footer check expects; a test that needs another, such as 1.5,
  // overwrites it after this call.
  r.common.release_duration_h = 2;
  // With Yes here and no air sample the title stays plain; No adds "USING DESIGN BASIS" to it.
  r.common.kept.operator_method_flag = YesNoFlag::Yes;
  // The thyroid figures the tests expect, 400 times the whole-body rate, are all taken with this
  // indicator at 1.
  r.common.kept.iodine_indicator = 1;
  return r;
}

// Makes the run an elevated release. The expected rate at each distance is the elevated table
// entry divided by the wind speed in m/s, times q, times k.
void stackMonitor(Common& c, float q, float k) {
  c.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  c.kept.release_rate_ci_s = q;
  c.kept.mixture_dose_factor = k;
  c.flow_rate_cfm = 100000;
}

// Makes the run a ground release, so the screen turns to the ground-level wind, class and flow
// label. The rate and factor return as literals in the expected value of the ground screen test
// and must be changed together with it.
void groundConcentration(Common& c) {
  c.ground_method_flag = YesNoFlag::Yes;
  c.kept.ground_release_rate_ci_s = 2.36E-4f;
  c.kept.mixture_dose_factor = 316000;
  c.flow_rate_cfm = 1000;
}

TEST(ProjResults, WorkedExampleScreenInMonochrome) {
  Road r;
  firstPass(r);
  workedExampleSource(r.platform);
  // Keys are used in the order they are queued, so this answer has to follow those that enter the
  // source.
  r.platform.keys("N");
  r.run("TX_PROJ");
  EXPECT_SCREEN(r.platform.screen(), golden("proj/worked_example_monochrome.txt"));
  EXPECT_EQ(r.platform.screen().cell(10, 15).attr.fg, -1);  // monochrome sets no colour
}

// Each case gives the exact column, because the monochrome and colour screens place the same title
// differently. The design basis titles carry four blanks of their own: printed at column 6, their
// first letter stands at column 10. An air sample outranks the operator flag, so the "FIELD DATA"
// titles appear with that flag at either value.
TEST(ProjResults, TitlesByHeightKindAndDisplay) {
  struct Case {
    bool ground;
    AirSampleFlag air_sample;
    YesNoFlag operator_method;
    bool colour;
    int col;
    const char* title;
    int underline_col;
    std::string underline;
  } cases[] = {
      {false, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes, false, 21,
       "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE", 21, std::string(44, '-')},
      {false, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes, true, 19,
       "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE", 19, std::string(44, '-')},
      {true, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes, false, 20,
       "OFFSITE DOSE PROJECTION FOR GROUND RELEASE", 20, std::string(42, '-')},
      {true, AirSampleFlag::NotFromAirSample, YesNoFlag::Yes, true, 21,
       "OFFSITE DOSE PROJECTION FOR GROUND RELEASE", 21, std::string(42, '-')},
      {false, AirSampleFlag::NotFromAirSample, YesNoFlag::No, false, 6,
       "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS", 6,
       "    " + std::string(63, '-')},
      {true, AirSampleFlag::NotFromAirSample, YesNoFlag::No, true, 6,
       "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS", 6,
       "    " + std::string(61, '-')},
      {false, AirSampleFlag::FromAirSample, YesNoFlag::No, false, 9,
       "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA", 9, std::string(61, '-')},
      {true, AirSampleFlag::FromAirSample, YesNoFlag::Yes, true, 10,
       "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA", 10, std::string(59, '-')},
  };
  for (const auto& c : cases) {
    Road r;
    recalculated(r);
    if (c.ground) {
      groundConcentration(r.common);
    } else {
      stackMonitor(r.common, 0.062f, 530000);
    }
    r.common.air_sample_flag = c.air_sample;
    // This must come after recalculated(), which sets the flag to Yes and would hide the design
    // basis cases.
    r.common.kept.operator_method_flag = c.operator_method;
    if (c.colour) {
      r.common.colour_flag = ColourFlag::Colour;
      // The run begins at TX_PROJ, so no title screen has set the base colours; 6 on 1 with border
      // 2 is what the start-up leaves in colour.
      r.platform.setColour(6, 1, 2);
    }
    r.run("TX_PROJ");
    EXPECT_TRUE(shows(r, 3, c.col, c.title)) << c.title << "\n" << r.screen();
    // Nothing may follow the title on its row: a 44-character title at column 21 must give a line
    // of 20 + 44 = 64 characters.
    EXPECT_EQ(r.line(3).size(), c.col - 1 + std::string(c.title).size()) << c.title;
    EXPECT_TRUE(shows(r, 4, c.underline_col, c.underline)) << c.title;
    if (c.colour) {
      // The offset of 4 steps over the leading blanks of the design basis titles, so the cell
      // tested holds a letter, or a dash on the row below, in every case.
      EXPECT_EQ(r.platform.screen().cell(3, c.col + 4).attr.fg, 14) << c.title;
      EXPECT_EQ(r.platform.screen().cell(4, c.col + 4).attr.fg, 6) << c.title;
    }
  }
}

TEST(ProjResults, ColourScreenPlacesValuesInTheirColoursAndColumns) {
  Road r;
  recalculated(r);
  stackMonitor(r.common, 0.062f, 530000);
  r.common.colour_flag = ColourFlag::Colour;
  r.platform.setColour(6, 1, 2);
  r.run("TX_PROJ");
  const Screen& s = r.platform.screen();
  EXPECT_TRUE(shows(r, 1, 1, " Date: 06-15-1990"));
  // Column 8 is the first digit of the date, after the blank and "Date: " in columns 1 to 7. Label
  // and value are tested apart because only the value is highlighted.
  EXPECT_EQ(s.cell(1, 8).attr.fg, 3);
  EXPECT_TRUE(shows(r, 1, 65, "Time:  21:15"));
  EXPECT_EQ(s.cell(1, 72).attr.fg, 3);
  EXPECT_EQ(s.cell(1, 65).attr.fg, 6);
  EXPECT_EQ(s.cell(10, 15).attr.fg, 4);  // whole-body rate
  EXPECT_EQ(s.cell(10, 27).attr.fg, 4);  // whole-body dose
  EXPECT_EQ(s.cell(10, 38).attr.fg, 4);  // whole-body hours
  EXPECT_EQ(s.cell(10, 48).attr.fg, 5);  // child-thyroid rate
  EXPECT_EQ(s.cell(10, 60).attr.fg, 5);
  EXPECT_EQ(s.cell(10, 71).attr.fg, 5);
  EXPECT_EQ(s.cell(5, 3).attr.fg, 6);
  // The footer: labels in the base colour, values in colour 14 at their own columns.
  EXPECT_TRUE(shows(r, 18, 8, "Wind Direction (From):   90"));
  EXPECT_EQ(s.cell(18, 33).attr.fg, 14);
  EXPECT_EQ(s.cell(18, 8).attr.fg, 6);
  EXPECT_TRUE(shows(r, 18, 40, "Release Duration (hrs):   2"));
  // The direction the wind blows to is the opposite of the one it comes from, 90 + 180 = 270, and
  // the affected sector is named after it: W.
  EXPECT_TRUE(shows(r, 19, 8, "Wind Direction (To):     270"));
  EXPECT_TRUE(shows(r, 19, 40, "Stack Flow Rate (cfm):    100000"));
  EXPECT_EQ(s.cell(19, 66).attr.fg, 14);
  EXPECT_TRUE(shows(r, 20, 8, "Affected Sector:         W"));
  EXPECT_TRUE(shows(r, 20, 40, "Stability Class:              D/NEUTRAL"));
  EXPECT_TRUE(shows(r, 21, 8, "Wind Speed (mph):        10"));
  EXPECT_TRUE(shows(r, 23, 24, "***  PRESS ANY KEY TO CONTINUE  ***"));
  EXPECT_EQ(s.cell(23, 24).attr.fg, 7);
  EXPECT_EQ(s.attr().fg, 6);  // the base colour again after every highlight
}

// The same setup gives 90 degrees, 10 mph and class D for a stack release, so 45 degrees, 5 mph
// and class F here show that the footer follows the release height. Both displays are run because
// their value columns differ.
TEST(ProjResults, GroundScreenShowsTheTenMetreMeteorology) {
  for (bool colour : {false, true}) {
    Road r;
    recalculated(r);
    groundConcentration(r.common);
    // The two leading blanks belong to the stored text and are printed with it, which is why three
    // blanks follow the label in monochrome.
    r.common.ground_class = "  F/MODERATELY STABLE";
    if (colour) {
      r.common.colour_flag = ColourFlag::Colour;
    }
    r.run("TX_PROJ");
    if (colour) {
      EXPECT_TRUE(shows(r, 18, 8, "Wind Direction (From):   45"));
      EXPECT_TRUE(shows(r, 19, 40, "Release Flow Rate (cfm):  1000"));
      EXPECT_TRUE(shows(r, 20, 8, "Affected Sector:         SW"));
      EXPECT_TRUE(shows(r, 20, 58, "  F/MODERATELY STABLE"));
    } else {
      EXPECT_TRUE(shows(r, 18, 8, "Wind Direction (From): 45"));
      EXPECT_TRUE(shows(r, 19, 8, "Wind Direction (To):   225"));
      EXPECT_TRUE(shows(r, 19, 40, "Release Flow Rate (cfm): 1000"));  // value at column 64
      EXPECT_TRUE(shows(r, 20, 8, "Affected Sector:       SW"));
      EXPECT_TRUE(shows(r, 20, 40, "Stability Class:   F/MODERATELY STABLE"));
      EXPECT_TRUE(shows(r, 21, 8, "Wind Speed (mph):      5"));
    }
    // Class F, 5 mph: 1.0E-3 / 2.235 x 2.36E-4 x 316000 at 0.3 mile.
    const float d = 1.0E-3f / (5 * 0.447f);
    // By hand: 1.0E-3 / 2.235 = 4.47E-4, times 2.36E-4 times 316000 gives about 0.0334, printed as
    // " 3.34E-02".
    EXPECT_EQ(r.text(8, 14, 9), usingNumber("##.##^^^^", d * 2.36E-4f * 316000.0f));
  }
}

// The whole-body hours are 1000 divided by the rate and the thyroid hours 5000 divided by a rate
// 400 times as large. Results of 100 and 400 hours show as "> 99", and so does a zero rate, which
// has no quotient.
TEST(ProjResults, HoursToPagOnTheScreen) {
  // Whole-body rates 10, 20, 0, 2.5 and 1000 mrem/h.
  Road r;
  recalculated(r);
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  r.common.elevated_table[3] = {10, 20, 0, 2.5f, 1000};
  // With wind, release rate and factor all 1, the table entries come out unchanged as the
  // whole-body rates.
  r.common.elevated_wind_m_s = 1;
  r.common.kept.release_rate_ci_s = 1;
  r.common.kept.mixture_dose_factor = 1;
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(8, 38, 5), "> 99 ");   // 100 hours
  EXPECT_EQ(r.text(10, 38, 5), "50.00");  // 20 mrem/h
  EXPECT_EQ(r.text(12, 38, 5), "> 99 ");  // zero rate
  EXPECT_EQ(r.text(12, 14, 9), " 0.00E+00");
  EXPECT_EQ(r.text(12, 26, 9), " 0.00E+00");
  EXPECT_EQ(r.text(14, 38, 5), "> 99 ");  // 400 hours
  // 20 x 400 = 8000 mrem/h, and 5000 / 8000 = 0.625 hours, rounded to 0.63.
  EXPECT_EQ(r.text(10, 71, 5), " 0.63");  // thyroid 8000 mrem/h
  EXPECT_EQ(r.text(14, 71, 5), " 5.00");  // thyroid 1000 mrem/h
  EXPECT_EQ(r.text(16, 38, 5), " 1.00");  // 1000 mrem/h
}

// Each distance takes two neighbouring slots, whole body at 2i and thyroid at 2i + 1.
TEST(ProjResults, DosesGoToTheCommonBlockInterleaved) {
  Road r;
  recalculated(r);
  stackMonitor(r.common, 0.062f, 530000);
  r.common.release_duration_h = 1.5f;
  r.run("TX_PROJ");
  const Common& c = r.common;
  for (std::size_t i = 0; i < kDistances; ++i) {
    const float wb = c.whole_body_rates_mrem_h[i];
    EXPECT_EQ(c.projected_doses_mrem[2 * i], wb * 1.5f) << i;
    // The comparison is exact, so the factors stand in this order; another order could round
    // differently in the last bit of a float.
    EXPECT_EQ(c.projected_doses_mrem[2 * i + 1], wb * 400.0f * 1.5f) << i;
    // The five distances are on every second row: index 0 on row 8, index 4 on row 16.
    EXPECT_EQ(r.text(8 + 2 * static_cast<int>(i), 26, 9),
              usingNumber("##.##^^^^", c.projected_doses_mrem[2 * i]));
  }
  // Without this check a run that left every rate and dose at zero would satisfy the loop.
  EXPECT_GT(c.whole_body_rates_mrem_h[1], 0.0f);
}

// Field data: "N/A" flow, no radioiodine, and the rates as TX_FIELD left them.
TEST(ProjResults, FieldResult) {
  Road r;
  firstPass(r);
  r.common.field_monitoring_flag = YesNoFlag::Yes;
  r.common.field_release_type = FieldReleaseType::Elevated;
  r.common.area_survey_flag = AreaSurveyFlag::FromAreaSurvey;
  r.common.release_duration_h = 2;
  // A real flow rate and an iodine indicator of 1 are set on purpose: the screen must still show
  // "N/A" and zero thyroid values for a field result.
  r.common.flow_rate_cfm = 100000;
  r.common.kept.iodine_indicator = 1;
  r.common.whole_body_rates_mrem_h = {40, 20, 10, 5, 0};
  r.run("TX_PROJ");
  EXPECT_TRUE(shows(r, 3, 9, "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA"));
  EXPECT_TRUE(shows(r, 19, 40, "Stack Flow Rate (cfm):  N/A"));
  for (int row = 8; row <= 16; row += 2) {
    EXPECT_EQ(r.text(row, 47, 9), " 0.00E+00") << row;
    EXPECT_EQ(r.text(row, 59, 9), " 0.00E+00") << row;
    EXPECT_EQ(r.text(row, 71, 4), "> 99") << row;
  }
  EXPECT_EQ(r.text(8, 14, 9), " 4.00E+01");
  // 40 mrem/h over 2 hours gives 80 mrem, and 1000 / 40 gives the 25.00 hours below.
  EXPECT_EQ(r.text(8, 26, 9), " 8.00E+01");
  EXPECT_EQ(r.text(8, 38, 5), "25.00");
  EXPECT_EQ(r.common.projected_doses_mrem[1], 0.0f);
}

TEST(ProjResults, WaitLineStaysWithoutAPrinterAndGoesBeforeTheForm) {
  Road none;
  recalculated(none);
  stackMonitor(none.common, 0.062f, 530000);
  none.platform.keys(" ");
  none.run("TX_PROJ");
  EXPECT_TRUE(none.platform.printed.empty());
  EXPECT_TRUE(shows(none, 11, 14, "Do you want to calculate off-centerline dose rates?"));

  Road printer;
  recalculated(printer);
  stackMonitor(printer.common, 0.062f, 530000);
  printer.common.no_printer_flag = NoPrinterFlag::Unset;
  printer.run("TX_PROJ");
  EXPECT_TRUE(printer.platform.printed.empty());  // nothing before the key
  // The key: the wait line is blanked just before the form goes out.
  Road printed;
  // The setup equals the previous run except for the key, so the form feed can only be due to the
  // key press.
  recalculated(printed);
  stackMonitor(printed.common, 0.062f, 530000);
  printed.common.no_printer_flag = NoPrinterFlag::Unset;
  printed.platform.keys(" ");
  printed.run("TX_PROJ");
  EXPECT_EQ(printed.platform.printed.back(), '\f');
}

// A platform that looks at the screen after every write, to see in which order the table is
// filled.
class RecordingPlatform : public HeadlessPlatform {
 public:
  // Holds each label once, in the order in which its cell was first seen filled.
  std::vector<std::string> order;

 protected:
  // The base class renders first, then the cells are looked at. The calls below are deliberately
  // not in the expected order: a table that appeared in one go would be noted as rate, thyroid
  // rate, dose, and the test would fail.
  void render() override {
    HeadlessPlatform::render();
    note(8, 14, "rate");
    note(8, 47, "thyroid rate");
    note(8, 26, "dose");
    note(8, 59, "thyroid dose");
    note(8, 38, "hours");
    note(8, 71, "thyroid hours");
    note(16, 14, "last rate");
    note(16, 26, "last dose");
    note(16, 38, "last hours");
  }

 private:
  void note(int row, int col, const std::string& what) {
    if (screen().text(5, 3, 8) != "Downwind") {
      return;  // not the result screen
    }
    // The look starts one column in, since the first character of a number field can be blank, as
    // in " 4.00E+01".
    if (screen().text(row, col + 1, 3) == "   ") {
      return;
    }
    if (std::find(order.begin(), order.end(), what) == order.end()) {
      order.push_back(what);
    }
  }
};

// The last distance is watched as well as the first: "last rate" before "dose" shows that the
// rates of the whole table are out before the first dose, and likewise for doses and hours.
TEST(ProjResults, TableIsWrittenRatesThenDosesThenHours) {
  RecordingPlatform p;
  Common c;
  // This Road is never run; it only prepares the common block, which is copied so that the run can
  // use the recording platform instead of the Road's own.
  Road setup;
  recalculated(setup);
  stackMonitor(setup.common, 0.062f, 530000);
  c = setup.common;
  try {
    // No keys are queued, so the run ends with ScriptExhausted at the first wait for a key, when
    // the table is complete.
    runSystem(allPrograms(), c, p, "TX_PROJ");
  } catch (ScriptExhausted&) {
  }
  EXPECT_EQ(p.order,
            (std::vector<std::string>{"rate", "thyroid rate", "last rate", "dose", "thyroid dose",
                                      "last dose", "hours", "thyroid hours", "last hours"}));
}

}  // namespace
}  // namespace tx::test
