// TX_PROJ's flow on the headless platform: the entry decision, the design-basis question,
// the method menu, the duration step, the dispatcher, the closing questions and the starts
// of other programs.
#include <gtest/gtest.h>

#include "common/basic_number.h"
#include "tests/proj_road.h"
#include "tests/support/flag_check.h"

namespace tx::test {
namespace {

constexpr const char* kElevatedTitle = "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE";
constexpr const char* kGroundTitle = "OFFSITE DOSE PROJECTION FOR GROUND RELEASE";

// The prompt at the bottom identifies the result screen whatever the method. The run stops there
// when no key is left to answer it.
bool onResultScreen(const Road& r) {
  return r.text(23, 24, 35) == "***  PRESS ANY KEY TO CONTINUE  ***";
}

// A first pass through the worked example's stack monitor dialogue, up to the duration
// question; the test scripts the rest and runs it.
Road& toTheDuration(Road& r) {
  firstPass(r);
  workedExampleSource(r.platform);
  return r;
}

// The worked example of a stack monitor projection, with `more` keys after the duration.
Road& workedExample(Road& r, const std::string& more = "") {
  toTheDuration(r).platform.keys("N").keys(more);  // duration not known
  return r.run("TX_PROJ");
}

// A recalculation with the same source from TX_METEO: the result screen, then the
// closing questions.
Road& toTheClosingQuestions(Road& r) {
  firstPass(r);
  r.common.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  return r;
}

TEST(ProjFlow, WorkedExampleFromTheIntroductionToTheRecalculation) {
  Road r;
  workedExample(r);
  ASSERT_TRUE(onResultScreen(r)) << r.screen();
  EXPECT_EQ(r.text(3, 21, 44), kElevatedTitle);
  // The row for 1 mile. The rate agrees with 2.71E-6 / 4.47 x 0.062 x 530000 = 1.99E-02, the dose
  // is that rate over 2 hours, 3.98E-02, and the hours are capped at "> 99" on the screen. The
  // thyroid side repeats the pattern: 7.97 over 2 hours is 15.9.
  EXPECT_EQ(r.text(10, 14, 9), " 1.99E-02");
  EXPECT_EQ(r.text(10, 26, 9), " 3.98E-02");
  EXPECT_EQ(r.text(10, 38, 4), "> 99");
  EXPECT_EQ(r.text(10, 47, 9), " 7.97E+00");
  EXPECT_EQ(r.text(10, 59, 9), " 1.59E+01");
  EXPECT_EQ(r.text(10, 71, 4), "> 99");
  EXPECT_EQ(r.text(8, 14, 9), " 6.69E-08");
  EXPECT_EQ(r.common.release_duration_h, 2.0f);
  EXPECT_EQ(r.common.kept.mixture_dose_factor, 530000.0f);
  EXPECT_EQ(r.common.sample_location, SampleLocation::MonitorChannelA);
  EXPECT_EQ(r.common.monitor_source_flag, MonitorSourceFlag::StackMonitor);

  Road on;
  // The space leaves the result screen, two N's decline the off-centerline rates and the plume
  // display, and R asks for a recalculation.
  workedExample(on, " NNR");
  ASSERT_GE(on.started.size(), 2u);
  // The list of started programs begins with the one the test ran, so the first program started by
  // TX_PROJ is at index 1. The size is asserted first to keep the index valid.
  EXPECT_EQ(on.started[1], "TX_METEO");
  EXPECT_EQ(on.common.pass_flag, PassFlag::Recalculation);
  EXPECT_EQ(on.common.back_from_help, BackFromHelp::Ordinary);
}

// The same first pass is run twice, with and without the return from help. With it the
// design-basis question is the first screen; without it the introduction comes up and waits for a
// key.
TEST(ProjFlow, IntroductionIsSkippedAfterHelpAndTheDesignBasisQuestionFollows) {
  Road r;
  firstPass(r);
  r.common.back_from_help = BackFromHelp::FromHelp;
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(9, 13, 54), "Would you like to perform an `Initial Dose Assessment'");
  EXPECT_EQ(r.text(14, 19, 20), "               (Y/N)");

  Road first;
  firstPass(first);
  first.run("TX_PROJ");
  EXPECT_EQ(first.text(4, 10, 56), "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR");
  EXPECT_EQ(first.text(18, 10, 58), "KEY `F1' NOW.  OTHERWISE, PRESS THE SPACE BAR TO CONTINUE.");
  EXPECT_EQ(first.text(2, 2, 1), "┌");
}

TEST(ProjFlow, HelpFromAnyQuestionStartsTheGuideWithTheReturnName) {
  Road r;
  firstPass(r);
  // F1 is served as it comes, ahead of typed keys still waiting. The pause lets the space and the
  // N be used up first, so that help is asked for from the method menu and not from the
  // introduction.
  r.platform.keys(" N").wait(1).fkey(1);
  r.run("TX_PROJ");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_GUIDE"}));
  // The guide goes back to the program named here, so the name has to be stored before TX_GUIDE
  // starts.
  EXPECT_EQ(r.common.return_program, "TX_PROJ");
  EXPECT_EQ(r.platform.screen().text(25, 2, 4), "HELP");
}

TEST(ProjFlow, DesignBasisQuestionRefusesOtherKeysAndStartsTxBasis) {
  Road r;
  firstPass(r);
  r.common.back_from_help = BackFromHelp::FromHelp;
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  r.common.ground_method_flag = YesNoFlag::Yes;
  // Answers are case sensitive: a small y is refused with a beep. The flags of the last method are
  // already cleared while the question still stands, so an old choice cannot survive until the
  // next answer. The start of TX_BASIS itself is checked in the disk test below.
  r.platform.keys("y");
  auto refused = watchFor(r, 17, 28, "INCORRECT INPUT, TRY AGAIN");
  r.run("TX_PROJ");
  EXPECT_TRUE(*refused);
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.common.monitor_source_flag, MonitorSourceFlag::NotStackMonitor);
  EXPECT_EQ(r.common.ground_method_flag, YesNoFlag::No);
  EXPECT_EQ(r.common.air_sample_flag, AirSampleFlag::NotFromAirSample);
  EXPECT_EQ(r.common.area_survey_flag, AreaSurveyFlag::NotFromAreaSurvey);
}

TEST(ProjFlow, MethodMenuSetsItsFlags) {
  Road r;
  firstPass(r);
  // The reference is to the road's own common block, so the checks after the run see what the
  // program wrote.
  Common& c = r.common;
  c.back_from_help = BackFromHelp::FromHelp;
  // The fields are preset to values the menu must change, so that a reset that is left out shows
  // up as a failure.
  c.elevated_mix_flag = ManualMixFlag::ManualMix;
  c.ground_mix_flag = ManualMixFlag::ManualMix;
  c.accident_number = "4";
  c.kept.iodine_indicator = 0;
  c.field_release_type = FieldReleaseType::Elevated;
  // N declines the design basis, 4 is no choice of this menu and is refused, and 1 picks the
  // elevated release. The run then stops at the stack location menu.
  r.platform.keys("N41");
  auto refused = watchFor(r, 19, 27, "INCORRECT INPUT, TRY AGAIN");  // "4"
  r.run("TX_PROJ");
  EXPECT_TRUE(*refused);
  EXPECT_EQ(r.text(19, 20, 23), "             LOCATION ?");  // the stack location menu
  EXPECT_EQ(c.kept.operator_method_flag, YesNoFlag::Yes);
  EXPECT_EQ(c.dba_requested, DbaRequested::NotRequested);
  EXPECT_EQ(c.kept.iodine_indicator, 1.0f);
  EXPECT_EQ(c.elevated_mix_flag, ManualMixFlag::NoManualMix);
  EXPECT_EQ(c.ground_mix_flag, ManualMixFlag::NoManualMix);
  EXPECT_EQ(c.accident_number, "0");
  EXPECT_EQ(c.monitor_source_flag, MonitorSourceFlag::StackMonitor);
  EXPECT_EQ(c.ground_method_flag, YesNoFlag::No);
  EXPECT_EQ(c.field_monitoring_flag, YesNoFlag::No);
  EXPECT_EQ(c.field_release_type, FieldReleaseType::NewMeasurement);

  Road g;
  firstPass(g);
  g.common.back_from_help = BackFromHelp::FromHelp;
  // The ground choice must clear a field release type left from before just as the elevated one
  // does, hence a different old value from the one in the first road.
  g.common.field_release_type = FieldReleaseType::Ground;
  g.platform.keys("N2");
  g.run("TX_PROJ");
  EXPECT_EQ(g.text(9, 15, 57), "Is the total release air concentration (in uCi/cc) known?");
  EXPECT_EQ(g.common.ground_method_flag, YesNoFlag::Yes);
  EXPECT_EQ(g.common.monitor_source_flag, MonitorSourceFlag::NotStackMonitor);
  EXPECT_EQ(g.common.field_monitoring_flag, YesNoFlag::No);
  EXPECT_EQ(g.common.field_release_type, FieldReleaseType::NewMeasurement);
}

// The design-basis question's "Y" and the method menu's "3" start their programs on the
// disk of the drive code. The field rows are a recalculation with choice "1" after a field
// projection: the menu's "3" must send TX_FIELD to its own questions, not to the old
// measurement.
TEST(ProjFlow, DesignBasisAndFieldMonitoringStartOnTheirDisk) {
  enum class Leave { DesignBasis, FieldMonitoring };
  const struct {
    const char* name;
    Leave leave;
    const char* code;
    const char* started;
  } cases[] = {
      {"design basis, hard disk", Leave::DesignBasis, "3", "TX_BASIS"},
      {"design basis, one drive", Leave::DesignBasis, "1", "TX_BASIS"},
      {"design basis, two drives", Leave::DesignBasis, "2", "B:TX_BASIS"},
      {"field monitoring, hard disk", Leave::FieldMonitoring, "3", "TX_FIELD"},
      {"field monitoring, one drive", Leave::FieldMonitoring, "1", "TX_FIELD"},
      {"field monitoring, two drives", Leave::FieldMonitoring, "2", "B:TX_FIELD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool field = c.leave == Leave::FieldMonitoring;
    Road r;
    firstPass(r);
    r.common.drive_code = c.code;
    // Drive B gets the same contents as drive A, so that a name with "B:" can be found there.
    r.platform.drive_b = r.platform.drive_a;
    if (field) {
      // These three fields describe a recalculation after an elevated field projection. If the
      // menu left the release type at Elevated, TX_FIELD would take the old measurement for the
      // current one.
      r.common.recalculation_choice = RecalculationChoice::AllParameters;
      r.common.pass_flag = PassFlag::Recalculation;
      r.common.field_release_type = FieldReleaseType::Elevated;
    }
    r.common.back_from_help = BackFromHelp::FromHelp;
    r.platform.keys(field ? "N3" : "Y");
    r.run("TX_PROJ");
    ASSERT_GE(r.started.size(), 2u);
    EXPECT_EQ(r.started[1], c.started);
    if (field) {
      EXPECT_EQ(r.common.field_release_type, FieldReleaseType::NewMeasurement);
      EXPECT_EQ(r.common.field_monitoring_flag, YesNoFlag::Yes);
      EXPECT_EQ(r.common.monitor_source_flag, MonitorSourceFlag::NotStackMonitor);
      EXPECT_EQ(r.common.accident_number, "0");
    } else {
      EXPECT_EQ(r.common.dba_requested, DbaRequested::Requested);
    }
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
  }
}

// The entry decision, first match wins.
TEST(ProjFlow, EntryDecisionRows) {
  struct Case {
    const char* name;
    const char* dba;
    const char* field;
    const char* release_type;
    const char* choice;
    const char* pass;
    const char* back_from_help;
    // What the run leads to: a program started, or a text at (row, col).
    const char* started;
    int row, col;
    const char* text;
  } cases[] = {
      {"1 design basis resume", "Y", "YES", "1", "2", "2", "N", "", 3, 6,
       "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"},
      {"2 field recalculation", "N", "YES", "1", "2", "2", "N", "TX_FIELD", 0, 0, ""},
      {"3 field elevated", "N", "YES", "1", "1", "2", "N", "", 3, 9,
       "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA"},
      {"4 field ground", "N", "YES", "2", "", "1", "N", "", 3, 10,
       "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"},
      {"5 update all", "N", "NO", "0", "1", "2", "N", "", 9, 13,
       "Would you like to perform an `Initial Dose Assessment'"},
      {"6 same source", "N", "NO", "0", "2", "2", "N", "", 3, 21, kElevatedTitle},
      {"7 design basis again", "N", "NO", "0", "3", "2", "N", "TX_BASIS", 0, 0, ""},
      {"8 choose the method", "N", "NO", "3", "4", "2", "N", "", 11, 30, "1.  Elevated"},
      {"9 first pass", "N", "NO", "0", "", "1", "N", "", 4, 10,
       "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"},
      {"9 later pass after help", "N", "NO", "0", "", "2", "Y", "", 10, 25,
       "    ║    1.    0 hrs        ║"},
  };
  for (const auto& c : cases) {
    Road r;
    firstPass(r);
    Common& m = r.common;
    m.dba_requested = test::flagOf<DbaRequested>(c.dba);
    m.field_monitoring_flag = test::flagOf<YesNoFlag>(c.field);
    m.field_release_type = test::flagOf<FieldReleaseType>(c.release_type);
    m.recalculation_choice = test::flagOf<RecalculationChoice>(c.choice);
    m.pass_flag = test::flagOf<PassFlag>(c.pass);
    m.back_from_help = test::flagOf<BackFromHelp>(c.back_from_help);
    m.accident_number = "1";
    m.monitor_source_flag = MonitorSourceFlag::StackMonitor;
    // Looking at the first character is enough, since the column holds only "YES" or "NO". The
    // flag decides whether a title ends in "USING FIELD DATA", so it has to agree with the field
    // column.
    m.air_sample_flag = *c.field == 'Y' ? AirSampleFlag::FromAirSample
                                        : AirSampleFlag::NotFromAirSample;  // TX_FIELD's
    m.kept.operator_method_flag = YesNoFlag::Yes;
    m.release_duration_h = 2;
    r.run("TX_PROJ");
    if (*c.started) {
      // At least two and not exactly two, because a started program may start another in its turn,
      // as TX_FIELD does when it goes back to TX_PROJ.
      ASSERT_GE(r.started.size(), 2u) << c.name;
      EXPECT_EQ(r.started[1], c.started) << c.name;
    } else {
      EXPECT_EQ(r.started.size(), 1u) << c.name;
      EXPECT_TRUE(shows(r, c.row, c.col, c.text)) << c.name << "\n" << r.screen();
    }
  }
}

// Recalculation choice "3" with a drive code the chain table does not know: no TX_BASIS,
// the entry decision goes on to its last row.
TEST(ProjFlow, DesignBasisAgainWithAnUnknownDriveCodeGoesOn) {
  Road r;
  firstPass(r);
  r.common.drive_code = "X";
  r.common.recalculation_choice = RecalculationChoice::DesignBasis;
  r.common.pass_flag = PassFlag::Recalculation;
  r.run("TX_PROJ");
  EXPECT_EQ(r.started.size(), 1u);
  // The request flag is set although no program could be started. The introduction follows even in
  // a recalculation, because the road is not back from help.
  EXPECT_EQ(r.common.dba_requested, DbaRequested::Requested);
  EXPECT_TRUE(shows(r, 4, 10, "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"));
}

TEST(ProjFlow, DesignBasisResumeResetsTheFlagsAndAsksNothing) {
  Road r;
  firstPass(r);
  Common& c = r.common;
  c.dba_requested = DbaRequested::Requested;
  // Accident 4 is what gives the ground title. The ground method flag is preset to Yes but must be
  // No afterwards, so the title cannot depend on it.
  c.accident_number = "4";
  c.ground_method_flag = YesNoFlag::Yes;
  c.elevated_mix_flag = ManualMixFlag::ManualMix;
  c.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  c.air_sample_flag = AirSampleFlag::FromAirSample;
  c.area_survey_flag = AreaSurveyFlag::FromAreaSurvey;
  c.release_duration_h = 0.003f;
  c.flow_rate_cfm = 23500000;
  c.whole_body_source_term = 721.33f;
  c.thyroid_source_term = 49324.4f;
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(3, 6, 65), "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS");
  EXPECT_EQ(c.dba_requested, DbaRequested::NotRequested);
  EXPECT_EQ(c.kept.iodine_indicator, 1.0f);
  EXPECT_EQ(c.kept.operator_method_flag, YesNoFlag::No);
  EXPECT_EQ(c.ground_method_flag, YesNoFlag::No);
  EXPECT_EQ(c.elevated_mix_flag, ManualMixFlag::NoManualMix);
  EXPECT_EQ(c.monitor_source_flag, MonitorSourceFlag::NotStackMonitor);
  EXPECT_EQ(c.air_sample_flag, AirSampleFlag::NotFromAirSample);
  EXPECT_EQ(c.area_survey_flag, AreaSurveyFlag::NotFromAreaSurvey);
  // A value below 1 is shown without a leading zero, and the number is followed by a space.
  EXPECT_EQ(r.text(18, 40, 29), "Release Duration (hrs): .003 ");
  // No key has been read: the resume goes straight to the result screen, which is still waiting.
  EXPECT_EQ(r.platform.keysRead(), 0);
}

// After TX_FIELD has recomputed the rates for the new meteorology, its start of TX_PROJ
// leads to the field result and not to TX_FIELD once more.
TEST(ProjFlow, FieldRecalculationStartsTxFieldOnlyOnce) {
  Road r;
  firstPass(r);
  Common& c = r.common;
  c.field_monitoring_flag = YesNoFlag::Yes;
  c.field_release_type = FieldReleaseType::Ground;
  c.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  c.pass_flag = PassFlag::Recalculation;
  c.area_survey_flag = AreaSurveyFlag::FromAreaSurvey;
  c.kept.field_source_strength = 0.01f;
  c.kept.field_dose_factor = 530000;
  r.run("TX_PROJ");
  // The whole list is compared, so a second start of TX_FIELD would show as extra entries. The
  // choice MeteorologyOnly is what sends the first pass to TX_FIELD, and it must not do so again
  // on the way back.
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_FIELD", "TX_PROJ"}));
  EXPECT_TRUE(shows(r, 3, 10, "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"));
  EXPECT_GT(c.whole_body_rates_mrem_h[0], 0.0f);
  // The screen is compared with the rate TX_FIELD left in the common block, after a check that it
  // is above 0. Without that check, rates that were never computed would match as zeros.
  EXPECT_EQ(r.text(8, 14, 9), usingNumber("##.##^^^^", c.whole_body_rates_mrem_h[0]));
  EXPECT_EQ(r.text(8, 47, 9), " 0.00E+00");
  // A rate of 0 has no time to reach a limit. The screen shows "> 99" for it, where the printed
  // form has 100.
  EXPECT_EQ(r.text(8, 71, 4), "> 99");
  EXPECT_TRUE(shows(r, 19, 40, "Release Flow Rate (cfm):N/A"));  // N/A at column 64
}

// With drive code X the start of TX_FIELD fails, and the program goes on to the field result
// instead of stopping. The release type is still NewMeasurement, neither elevated nor ground, and
// the title then says ELEVATED.
TEST(ProjFlow, FieldStartWithAnUnknownDriveCodeShowsTheRatesAsTheyStand) {
  Road r;
  firstPass(r);
  r.common.drive_code = "X";
  r.common.field_monitoring_flag = YesNoFlag::Yes;
  r.common.field_release_type = FieldReleaseType::NewMeasurement;
  r.common.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  r.common.air_sample_flag = AirSampleFlag::FromAirSample;
  r.common.whole_body_rates_mrem_h = {1, 1, 1, 1, 1};
  r.run("TX_PROJ");
  EXPECT_EQ(r.started.size(), 1u);
  EXPECT_EQ(r.text(3, 9, 61), "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA");
  // The five distances stand on every second row from 8 to 16, so this is the last of the five
  // rates.
  EXPECT_EQ(r.text(16, 14, 9), " 1.00E+00");
}

TEST(ProjFlow, DurationBounds) {
  struct Case {
    const char* name;
    const char* hours;
    const char* minutes;
    bool accepted;
    float duration_h;
  } cases[] = {
      {"the longest", "10", "0", true, 10.0f},
      {"a minute over the longest", "10", "1", false, 0},
      {"minutes beyond the hour", "0", "90", true, 1.5f},
      {"none", "0", "0", true, 0.0f},
      {"negative hours", "-1", "30", false, 0},
      {"hours over the longest", "11", "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Road r;
    // The old duration differs from every value in the table, so the checks can tell a stored
    // duration from one that was left alone.
    toTheDuration(r).common.release_duration_h = 3.0f;  // from an earlier projection
    r.platform.keys("Y").line(c.hours).line(c.minutes);
    r.run("TX_PROJ");
    EXPECT_EQ(onResultScreen(r), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(r.common.release_duration_h, c.duration_h);
    } else {
      // Refused: the Y/N key is read again with both typed values erased, and the refused
      // duration is not stored.
      EXPECT_EQ(r.platform.beeps(), 1);
      EXPECT_EQ(r.text(12, 37, 6), "(Y/N) ");
      EXPECT_EQ(r.text(16, 29, 35), "HOURS:         MINUTES:            ");
      EXPECT_EQ(r.common.release_duration_h, 3.0f);
    }
  }
}

TEST(ProjFlow, DurationScreenIsFramed) {
  Road r;
  toTheDuration(r).run("TX_PROJ");
  ASSERT_EQ(r.text(10, 18, 48), "Is the duration of the release known (in hours)?");
  // The frame's corners are at columns 2 and 78 of rows 2 and 21. The blank in column 1 is
  // included to show that the frame does not start further left.
  EXPECT_EQ(r.text(2, 1, 3), " ┌─");
  EXPECT_EQ(r.text(2, 77, 2), "─┐");
  EXPECT_EQ(r.text(12, 2, 1), "│");
  EXPECT_EQ(r.text(12, 78, 1), "│");
  EXPECT_EQ(r.text(21, 2, 2), "└─");
  EXPECT_EQ(r.text(21, 77, 2), "─┘");
}

TEST(ProjFlow, DurationRefusalMessageAndWrongKeys) {
  Road r;
  toTheDuration(r).platform.keys("y");
  auto refused = watchFor(r, 19, 26, "INCORRECT INPUT, TRY AGAIN");
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(10, 18, 48), "Is the duration of the release known (in hours)?");
  EXPECT_TRUE(*refused);

  Road range;
  toTheDuration(range).platform.keys("Y").line("10").line("1");
  bool during = false;
  // The message is on the screen only for a while, so a timer looks at it during the run. The "||"
  // keeps an earlier hit if the callback runs again after the message has gone.
  range.platform.armTimer(0.5, [&] {
    during = during || range.text(19, 26, 35) == "INPUT DATA EXCEEDS RANGE, TRY AGAIN";
  });
  range.run("TX_PROJ");
  EXPECT_TRUE(during);
  // The 38 blanks reach three columns past the 35 characters of the message.
  EXPECT_EQ(range.text(19, 26, 38), std::string(38, ' '));
}

TEST(ProjFlow, UnknownDurationAfterARefusalIsTwoHours) {
  Road r;
  // 12 hours is over the limit and refused, and the Y/N question is put again. The N must then
  // store 2 hours and keep nothing of the refused entry.
  toTheDuration(r).platform.keys("Y").line("12").line("0").keys("N");
  r.run("TX_PROJ");
  ASSERT_TRUE(onResultScreen(r));
  EXPECT_EQ(r.common.release_duration_h, 2.0f);
}

// A wind speed refused in a recalculation, F1 from its screen, back from help, and choice
// "4" (the same meteorology): the projection uses the speed accepted before, not the
// refused one.
TEST(ProjFlow, RefusedWindSpeedNeverReachesTheProjection) {
  Road r;
  firstPass(r);  // 10 mph at 100 m from the last run
  r.common.pass_flag = PassFlag::Recalculation;
  // TX_METEO, then help from the speed's screen once the refusal has been shown (keys typed
  // without a pause would all be ahead of F1, which is served as it comes).
  r.platform.keys("2").line("90").line("45").line("150").wait(2).fkey(1);
  r.platform.keys(" ");  // TX_GUIDE: back
  r.platform.keys("4");  // TX_METEO: same meteorology
  // After TX_METEO's choice 4 the method menu comes up directly, with no introduction and no
  // design-basis question. The first 1 is therefore the elevated release and the second is channel
  // A.
  r.platform.keys("11").line("1000").keys("Y").line("100000").line("150").line("1").keys("N");
  r.run("TX_METEO");
  // The run starts in TX_METEO, not in TX_PROJ, and the guide leads back to TX_METEO because F1
  // was pressed there.
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_GUIDE", "TX_METEO", "TX_PROJ"}));
  ASSERT_TRUE(onResultScreen(r)) << r.screen();
  EXPECT_EQ(r.common.return_program, "TX_METEO");
  EXPECT_EQ(r.platform.beeps(), 1);  // the refusal of 150
  EXPECT_EQ(r.common.wind_speed_100m_mph, 10.0f);
  // The two speeds must agree: 10 mph x 0.447 = 4.47 m/s. A refused 150 kept in either one would
  // show in the doses or in the wind speed on the screen.
  EXPECT_EQ(r.common.elevated_wind_m_s, 10.0f * 0.447f);
  EXPECT_EQ(r.text(21, 8, 26), "Wind Speed (mph):      10 ");
  // The doses of the worked example at 10 mph.
  EXPECT_EQ(r.text(10, 14, 9), " 1.99E-02");
  EXPECT_EQ(r.text(10, 47, 9), " 7.97E+00");
}

// The answers are case sensitive, and the last prompt refuses nothing: a small r or any other key
// stops the program. Only the recalculation changes the pass flag to 2. With two drives TX_OFFAX
// and TX_TRACK are started from B:, but TX_METEO without a drive.
TEST(ProjFlow, ClosingQuestionsLeadToTheirPrograms) {
  struct Case {
    const char* name;
    const char* keys;
    const char* code;
    const char* started;  // "" when the program ends
    const char* pass;
  } cases[] = {
      {"off-centerline, hard disk", "Y", "3", "TX_OFFAX", "1"},
      {"off-centerline, two drives", "Y", "2", "B:TX_OFFAX", "1"},
      {"off-centerline, one drive", "Y", "1", "TX_OFFAX", "1"},
      {"plume display, hard disk", "NY", "3", "TX_TRACK", "1"},
      {"plume display, two drives", "NY", "2", "B:TX_TRACK", "1"},
      {"recalculate, hard disk", "NNR", "3", "TX_METEO", "2"},
      {"recalculate, two drives", "NNR", "2", "TX_METEO", "2"},
      {"recalculate, one drive", "NNR", "1", "TX_METEO", "2"},
      {"stop", "NNS", "3", "", "1"},
      {"a small r stops", "NNr", "3", "", "1"},
      {"any other key stops", "NNx", "3", "", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Road r;
    toTheClosingQuestions(r);
    r.common.drive_code = c.code;
    r.platform.drive_b = r.platform.drive_a;
    r.common.kept.operator_method_flag = YesNoFlag::Yes;
    r.common.release_duration_h = 2;
    // Preset to FromHelp so that the check below shows the flag being reset on the way to another
    // program. If it stayed, the next program would take itself to be back from help.
    r.common.back_from_help = BackFromHelp::FromHelp;
    r.platform.keys(" ").keys(c.keys).keys(" ");  // the space bar at a disk prompt
    r.run("TX_PROJ");
    if (*c.started) {
      ASSERT_GE(r.started.size(), 2u);
      EXPECT_EQ(r.started[1], c.started);
      EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    } else {
      EXPECT_TRUE(r.ended);
      EXPECT_EQ(r.started.size(), 1u);
    }
    EXPECT_EQ(flagText(r.common.pass_flag), c.pass);
  }
}

// The closing questions one after the other, a wrong key refused, the recalculate prompt,
// and on one drive the disk prompt before TX_METEO.
TEST(ProjFlow, ClosingScreens) {
  struct Text {
    int row, col;
    const char* utf8;
  };
  const struct {
    const char* name;
    const char* code;
    const char* keys;
    std::vector<Text> shown;
    int beeps;
  } cases[] = {
      {"the first question",
       "3",
       " ",
       {{11, 14, "Do you want to calculate off-centerline dose rates?"}, {13, 37, "(Y/N) "}},
       0},
      {"a wrong key at the first question",
       "3",
       " xN",
       {{15, 27, "                          "},
        {11, 15, "Do you want to display plume location and travel?"}},
       1},
      {"the recalculate prompt",
       "3",
       " NN",
       {{12, 23, "Press `R' to recalculate, `S' to stop."}},
       0},
      {"one drive: disk 1 for the recalculation",
       "1",
       " NNR",
       {{6, 20, "Remove Disk 2 and insert Disk 1."},
        {8, 20, "Press the Space Bar when you're ready to go on."}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Road r;
    toTheClosingQuestions(r);
    r.common.drive_code = c.code;
    r.platform.keys(c.keys);
    r.run("TX_PROJ");
    for (const Text& t : c.shown) {
      EXPECT_TRUE(shows(r, t.row, t.col, t.utf8));
    }
    EXPECT_EQ(r.platform.beeps(), c.beeps);
    EXPECT_EQ(r.started.size(), 1u);
  }
}

TEST(ProjFlow, StopShowsItsPageThenClearsTheScreen) {
  Road stop;
  toTheClosingQuestions(stop);
  stop.platform.keys(" NNS");
  std::string during;
  stop.platform.armTimer(1.0, [&] {
    // Only the first look is kept. The string is no longer empty after it, because of the "|"
    // between the two parts, so a later call cannot overwrite the page with the cleared screen.
    if (during.empty()) {
      during = stop.text(10, 15, 54) + "|" + stop.text(15, 35, 10);
    }
  });
  stop.run("TX_PROJ");
  EXPECT_EQ(during, "PLEASE PUT THIS PROGRAM SAFELY AWAY FOR THE NEXT USER.|THANK YOU!");
  EXPECT_TRUE(stop.ended);
  // The check covers rows 1 to 24; row 25 is the one where the help test finds its key label.
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(stop.line(row), "") << row;
  }
}

TEST(ProjFlow, RecalculatePromptInColourHasItsKeysHighlighted) {
  Road r;
  toTheClosingQuestions(r);
  r.common.colour_flag = ColourFlag::Colour;
  // Foreground 6 is the ordinary colour here and 7 the highlight. The text starts at column 23,
  // which puts the R at column 30 and the S at column 50. The cell after each letter is checked as
  // well, so that the highlight covers the letter alone.
  r.platform.setColour(6, 1, 2);
  r.platform.keys(" NN");
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(12, 23, 38), "Press `R' to recalculate, `S' to stop.");
  EXPECT_EQ(r.platform.screen().cell(12, 30).attr.fg, 7);
  EXPECT_EQ(r.platform.screen().cell(12, 31).attr.fg, 6);
  EXPECT_EQ(r.platform.screen().cell(12, 50).attr.fg, 7);
  EXPECT_EQ(r.platform.screen().cell(12, 51).attr.fg, 6);
}

// Every method once through the dispatcher, from flags left in the common block, to the
// title of its result screen.
TEST(ProjFlow, DispatcherRecognisesEveryMethod) {
  struct Case {
    const char* name;
    const char* ground_method;
    const char* elevated_mix;
    const char* accident;
    const char* monitor;
    const char* ground_mix;
    const char* location;
    const char* op_method;
    int col;
    const char* title;
  } cases[] = {
      {"ground concentration", "YES", "MAN", "4", "OUT", "MAN", "3", "YES", 20, kGroundTitle},
      {"stack manual mix", "NO", "MAN", "4", "OUT", "MAN", "3", "YES", 21, kElevatedTitle},
      {"design basis ground", "NO", "GIRL", "5", "OUT", "MAN", "3", "NO", 6,
       "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"},
      {"stack monitor", "NO", "GIRL", "0", "OUT", "MAN", "3", "YES", 21, kElevatedTitle},
      {"design basis elevated", "NO", "GIRL", "2", "IN", "MAN", "3", "NO", 6,
       "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"},
      {"ground manual mix", "NO", "GIRL", "0", "IN", "MAN", "3", "YES", 20, kGroundTitle},
      {"stack air concentration", "NO", "GIRL", "0", "IN", "GIRL", "3", "YES", 21, kElevatedTitle},
      {"PASS", "NO", "GIRL", "0", "IN", "GIRL", "4", "YES", 21, kElevatedTitle},
  };
  for (const auto& c : cases) {
    Road r;
    firstPass(r);
    Common& m = r.common;
    m.recalculation_choice = RecalculationChoice::MeteorologyOnly;
    m.ground_method_flag = test::flagOf<YesNoFlag>(c.ground_method);
    m.elevated_mix_flag = test::flagOf<ManualMixFlag>(c.elevated_mix);
    m.accident_number = c.accident;
    m.monitor_source_flag = test::flagOf<MonitorSourceFlag>(c.monitor);
    m.ground_mix_flag = test::flagOf<ManualMixFlag>(c.ground_mix);
    m.sample_location = test::flagOf<SampleLocation>(c.location);
    m.kept.operator_method_flag = test::flagOf<YesNoFlag>(c.op_method);
    m.kept.iodine_indicator = 1;
    m.release_duration_h = 2;
    r.run("TX_PROJ");
    EXPECT_TRUE(shows(r, 3, c.col, c.title)) << c.name << "\n" << r.screen();
    EXPECT_EQ(r.platform.keysRead(), 0) << c.name;  // recalculation asks nothing
  }
  // The ninth: nothing recognised and field data wanted starts TX_FIELD.
  Road f;
  firstPass(f);
  // A later pass back from help begins at the time after shutdown. Choice 3 stores the third dose
  // factor, 430000, before the dispatcher finds no method of its own and starts TX_FIELD.
  f.common.pass_flag = PassFlag::Recalculation;
  f.common.back_from_help = BackFromHelp::FromHelp;
  f.common.field_monitoring_flag = YesNoFlag::Yes;
  f.common.field_release_type = FieldReleaseType::NewMeasurement;
  f.common.kept.operator_method_flag = YesNoFlag::No;
  f.platform.line("3");  // time after shutdown, then the dispatcher
  f.run("TX_PROJ");
  ASSERT_EQ(f.started.size(), 2u);
  EXPECT_EQ(f.started[1], "TX_FIELD");
  EXPECT_EQ(f.common.kept.mixture_dose_factor, 430000.0f);
}

// Recalculation choice "2" after a stack monitor projection: the kept release rate with the
// new meteorology, and no question.
TEST(ProjFlow, RecalculationWithTheSameSourceUsesTheNewMeteorology) {
  Road r;
  workedExample(r, " NNR");
  ASSERT_GE(r.started.size(), 2u);
  ASSERT_EQ(r.started[1], "TX_METEO");
  Common& c = r.common;
  // The test takes the place of TX_METEO here. Both speeds have to be changed together: the one in
  // m/s enters the calculation and the one in mph is shown on the screen.
  c.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  c.wind_speed_100m_mph = 20;
  c.elevated_wind_m_s = 20 * 0.447f;
  r.started.clear();
  // The counter runs over the whole life of the road, including the first projection, so the check
  // compares it with its value from before the second run.
  const long keys_before = r.platform.keysRead();
  r.run("TX_PROJ");
  EXPECT_EQ(r.platform.keysRead(), keys_before);
  // The rate goes with 1 / wind speed: 1.992E-02 x 10 / 20 = 9.96E-03. Halving the rounded
  // 1.99E-02 would give 9.95E-03, so the new figure comes from unrounded values.
  EXPECT_EQ(r.text(10, 14, 9), " 9.96E-03");  // half the 10 mph rate
  EXPECT_EQ(r.text(21, 8, 26), "Wind Speed (mph):      20 ");
}

// The rates are divided by the wind speed, so 0 makes the calculation fail once the duration has
// been answered. The first road has no further key and stops at the message; the second gives it
// the space bar and ends without starting another program.
TEST(ProjFlow, ZeroWindSpeedIsAnInvalidCalculationThatEndsTheProgram) {
  Road r;
  toTheDuration(r);
  r.common.elevated_wind_m_s = 0;
  r.common.wind_speed_100m_mph = 0;
  r.platform.keys("N");
  r.run("TX_PROJ");
  EXPECT_EQ(r.text(18, 15, 50), "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.");
  EXPECT_TRUE(shows(r, 21, 23, "R E S T A R T   P R O G R A M"));

  Road again;  // the space bar at the message ends the program
  toTheDuration(again).common.elevated_wind_m_s = 0;
  again.platform.keys("N ");
  again.run("TX_PROJ");
  EXPECT_TRUE(again.ended);
  EXPECT_EQ(again.started.size(), 1u);
}

}  // namespace
}  // namespace tx::test
