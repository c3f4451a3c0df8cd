// The elevated release dialogue: stack location, monitor channels, air sample, PASS, the
// flow rate with its fan survey, the conversion factor and the time after shutdown.
#include <gtest/gtest.h>

#include "common/basic_number.h"
#include "dose/dose_model.h"
#include "tests/proj_road.h"

namespace tx::test {
namespace {

// Tests use this as the sign that the whole source dialogue was accepted, because the duration is
// asked after the last source question.
bool atDuration(const Road& r) {
  return static_cast<bool>(shows(r, 10, 18, "Is the duration of the release known (in hours)?"));
}

// A row holds its name, the keys, the refusal with its place, and the texts that must stand
// afterwards; entries of spaces show that the message or the typed value was erased. In "
// N111000\rY100000\r400.1\r" the space leaves the introduction, N declines the design basis, 1
// picks the elevated release and 1 channel A. Then come 1000 counts, Y for a known flow, 100000
// cfm and the refused factor 400.1.
const RefusedAnswer kRefusedAnswers[] = {
    {"StackLocationMenu",
     " N1x",
     {19, 24, " INCORRECT INPUT, TRY AGAIN"},
     {{5, 10, "  Enter the number corresponding to the location where"},
      {16, 20, "4.  PASS Data (In std. units)"},
      {19, 20, "             LOCATION ?"},
      {19, 43, std::string(9, ' ')}}},
    {"SixthFanWithItsMessageAtColumn24",
     " N111000\rNNNNNNx",
     {17, 24, "INCORRECT INPUT, TRY AGAIN"},
     {{10, 27, "Auxiliary Building, Fan No. 2"},
      {12, 23, "Enter Y if Fan is ON, N if Fan is OFF. "},
      {17, 24, std::string(26, ' ')}}},
    {"ConversionFactorAbove400",
     " N111000\rY100000\r400.1\r",
     {17, 19, "TOO HIGH OF ENTRY, TRY AGAIN"},
     {{12, 12, "              Conversion Factor:"},
      {12, 44, std::string(5, ' ')},
      {17, 19, std::string(30, ' ')}}},
    {"AirSampleConcentrationAbove1E6",
     " N13Y1000001\r",
     {20, 24, "INPUT DATA EXCEEDS RANGE, TRY AGAIN"},
     {{12, 15, "In uCi/cc, what is the Stack air concentration?"},
      {14, 30, "TOTAL CONCENTRATION        "}}},
    {"AirSampleQuestionKey",
     " N13n",
     {20, 24, "INCORRECT INPUT, TRY AGAIN"},
     {{4, 5, "Do you know the total air concentration in the source of the release"},
      {10, 32, "  (Y/N) ?"}}},
    {"PassReadingAbove255",
     " N14256\r",
     {17, 24, "INPUT DATA EXCEEDS RANGE, TRY AGAIN"},
     {{9, 12, "In standard units (from 0 - 255), what is Stack release data?"},
      {17, 24, std::string(38, ' ')}}},
    {"StackFlowQuestionKey",
     " N1410\rx",
     {17, 24, "INCORRECT INPUT, TRY AGAIN"},
     {{10, 27, "(It is usually around 100000.)"}, {12, 35, "   (Y/N) ?"}}},
};

TEST(ProjElevated, RefusedAnswersAndTheQuestionAgain) {
  for (const RefusedAnswer& c : kRefusedAnswers) {
    expectRefusedAnswer(c);
  }
}

// The limit is inclusive: 1000001 is refused and 1E6, typed in exponent form, is accepted. The two
// channels place their label and prompt in different columns, so each case carries its own.
TEST(ProjElevated, MonitorChannelsAcceptTheirRangeOnly) {
  struct Case {
    const char* key;
    const char* label;
    int label_col;
    int entry_col;
    const char* prompt;
  } cases[] = {{"1", "(From Channel A)", 33, 33, " VALUE "},
               {"2", "(From Channel B)", 36, 35, "  VALUE "}};
  for (const auto& c : cases) {
    Road r;
    firstPass(r);
    r.platform.keys(" N1").keys(c.key).line("1000001");
    // The watch has to be set before the run, because the message has been erased again by the
    // time the run stops.
    auto refused = watchFor(r, 17, 24, "INPUT DATA EXCEEDS RANGE, TRY AGAIN");
    r.run("TX_PROJ");
    EXPECT_TRUE(*refused) << c.key;
    EXPECT_TRUE(shows(r, 9, 16, "In counts/second, what is the Stack Gas Monitor value?"));
    EXPECT_TRUE(shows(r, 11, c.label_col, c.label));
    EXPECT_EQ(r.text(17, 24, 35), std::string(35, ' '));
    // The prompt stands again and the refused value is gone.
    EXPECT_TRUE(shows(r, 13, c.entry_col, c.prompt));
    // The seven blanks cover the seven digits of 1000001, starting right after the prompt: column
    // 33 + 7 = 40 for channel A and 35 + 8 = 43 for channel B.
    EXPECT_EQ(r.text(13, c.entry_col + utf8Width(c.prompt), 7), std::string(7, ' '));

    Road bound;
    firstPass(bound);
    bound.platform.keys(" N1").keys(c.key).line("1E6");
    bound.run("TX_PROJ");
    EXPECT_TRUE(shows(bound, 8, 21, "Is the total Stack flowrate known (in cfm)?")) << c.key;
  }
}

// The alternating row adds up to 202600, half of the 405200 for all ten fans. The flow left from
// before must be replaced and not added to, which the row without a running fan shows by expecting
// 0.
TEST(ProjElevated, FanSurveyAddsTheFansThatAreOn) {
  struct Case {
    const char* answers;
    float flow_cfm;
  } cases[] = {
      {"NNNNNNNNNN", 0},
      {"YYYYYYYYYY", 405200},
      {"YNYNYNYNYN", 70500 + 69000 + 2600 + 22500 + 38000},
  };
  for (const auto& c : cases) {
    Road r;
    firstPass(r);
    r.common.flow_rate_cfm = 123456;  // left by an earlier projection
    r.platform.keys(" N11").line("1000").keys("N").keys(c.answers);
    r.run("TX_PROJ");
    EXPECT_EQ(r.common.flow_rate_cfm, c.flow_cfm) << c.answers;
    EXPECT_TRUE(shows(r, 6, 12, "Enter the latest flowmeter calibration conversion factor."));
  }
}

TEST(ProjElevated, FanScreensAndTheirRefusals) {
  Road r;
  firstPass(r);
  r.platform.keys(" N11").line("1000").keys("N");
  r.run("TX_PROJ");
  EXPECT_TRUE(shows(r, 10, 30, "Rx Building, Fan No. 1"));
  // This screen writes "fan" in lower case, while the sixth fan's screen in the table above has
  // "Fan". The texts are compared letter for letter, so they must not be made uniform.
  EXPECT_TRUE(shows(r, 12, 23, "Enter Y if fan is ON, N if fan is OFF. "));

  Road notice;
  firstPass(notice);
  notice.platform.keys(" N11").line("1000").keys("N");
  // The notice is watched for during the run, since the same keys end on the first fan's screen,
  // as the road above shows.
  auto waiting = watchFor(notice, 18, 37, "`PLEASE WAIT'");
  notice.run("TX_PROJ");
  EXPECT_TRUE(*waiting);
}

// The first N says the flow is not known and the next ten switch off the fans. The flow is then 0,
// but the release rate is not: 150 x 1E-6 x 1000 / 38.27 is about 0.0039.
TEST(ProjElevated, NoFanRunningUsesTheCalibrationAtZeroFlow) {
  Road r;
  firstPass(r);
  r.platform.keys(" N11").line("1000").keys("NNNNNNNNNNN").line("150").line("1");
  r.run("TX_PROJ");
  EXPECT_EQ(r.common.kept.release_rate_ci_s, 150 * 1E-6f * 1000 / 38.27f);
}

TEST(ProjElevated, ConversionFactorUpTo400) {
  // There is an upper bound only. Zero and a negative factor go through, while 400.1 is refused in
  // the table above. The release rate is already stored when the list of times after shutdown
  // appears.
  for (const char* factor : {"400", "-5", "0"}) {
    Road ok;
    firstPass(ok);
    ok.platform.keys(" N11").line("1000").keys("Y").line("100000").line(factor);
    ok.run("TX_PROJ");
    EXPECT_TRUE(shows(ok, 4, 11, "From the list below, choose the closest value to the amount"))
        << factor;
    EXPECT_EQ(ok.common.kept.release_rate_ci_s,
              dose::monitorReleaseRate(valOf(factor), 1000, 100000))
        << factor;
  }
}

TEST(ProjElevated, TimeAfterShutdownTakesOnlyTheExactTexts) {
  // The answer is compared as text and not as a number: "01", "1.0" and " 1" all have the value 1
  // and are still refused.
  for (const char* wrong : {"01", "1.0", "8", "", " 1", "0"}) {
    Road r;
    firstPass(r);
    r.platform.keys(" N11").line("1000").keys("Y").line("100000").line("150").line(wrong);
    auto refused = watchFor(r, 20, 27, "INCORRECT INPUT, TRY AGAIN");
    r.run("TX_PROJ");
    EXPECT_TRUE(*refused) << "'" << wrong << "'";
    EXPECT_TRUE(shows(r, 17, 25, "    ╚═══════════════════════╝"));
    EXPECT_TRUE(shows(r, 18, 25, "           CHOICE    ")) << wrong;
  }
  // One factor for each choice from 1 to 7, falling with the time after shutdown: choice 1 (0 hrs)
  // gives 530000 and choice 7 (12.5 hrs) gives 120000.
  const float factors[] = {530000, 500000, 430000, 370000, 310000, 230000, 120000};
  for (int choice = 1; choice <= 7; ++choice) {
    Road r;
    firstPass(r);
    r.platform.keys(" N11").line("1000").keys("Y").line("100000").line("150").line(
        std::to_string(choice));
    r.run("TX_PROJ");
    EXPECT_TRUE(atDuration(r)) << choice;
    EXPECT_EQ(r.common.kept.mixture_dose_factor, factors[choice - 1]);
  }
  Road r;
  firstPass(r);
  r.platform.keys(" N11").line("1000").keys("Y").line("100000").line("150");
  r.run("TX_PROJ");
  // The box runs from row 9 to row 17, with choices 1 to 7 on rows 10 to 16 between its borders.
  EXPECT_TRUE(shows(r, 9, 25, "    ╔═══════════════════════╗"));
  EXPECT_TRUE(shows(r, 16, 25, "    ║    7.    12.5 hrs     ║"));
  EXPECT_TRUE(shows(r, 8, 23, " (Obtain from the Reactor Operator.)"));
}

TEST(ProjElevated, AirSampleConcentrationGoesStraightToTheDuration) {
  Road ok;
  firstPass(ok);
  // An air sample needs neither the conversion factor nor the time after shutdown, so the duration
  // question follows the flow directly and the dose factor is fixed at 316000.
  ok.platform.keys(" N13Y").line("1E6").keys("Y").line("100000");
  ok.run("TX_PROJ");
  EXPECT_TRUE(atDuration(ok));
  EXPECT_EQ(ok.common.monitor_source_flag, MonitorSourceFlag::NotStackMonitor);
  EXPECT_EQ(ok.common.kept.mixture_dose_factor, 316000.0f);
  // The floats are compared exactly, so the factors should stay in this order; another order may
  // round differently in the last bit.
  EXPECT_EQ(ok.common.kept.release_rate_ci_s, 1E6f * 100000.0f * 4.72E-4f);
  EXPECT_EQ(ok.common.sample_location, SampleLocation::StackAirSample);

  Road sample;
  firstPass(sample);
  sample.platform.keys(" N13Y").line("5E-7").keys("Y").line("100000").keys("N");
  sample.run("TX_PROJ");
  // Class D, 10 mph, 1 mile: 2.71E-6 / 4.47 x 2.36E-5 x 316000
  const float d = 2.71E-6f / (10 * 0.447f);
  // In numbers: 2.71E-6 / 4.47 is 6.06E-7, times 2.36E-5 and 316000 gives about 4.52E-06.
  EXPECT_EQ(sample.text(10, 14, 9),
            usingNumber("##.##^^^^", d * (5E-7f * 100000 * 4.72E-4f) * 316000));
  EXPECT_TRUE(shows(sample, 3, 21, "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"));
}

TEST(ProjElevated, PassReadingBoundsAndConcentration) {
  // Both ends of the range are accepted, 0 and 255; the refusal of 256 is in the table above.
  for (const char* reading : {"0", "179", "255"}) {
    Road ok;
    firstPass(ok);
    ok.platform.keys(" N14").line(reading).keys("Y").line("100000");
    ok.run("TX_PROJ");
    EXPECT_TRUE(atDuration(ok)) << reading;
    EXPECT_EQ(ok.common.kept.release_rate_ci_s,
              dose::passConcentration(valOf(reading)) * 100000.0f * 4.72E-4f)
        << reading;
    EXPECT_EQ(ok.common.kept.mixture_dose_factor, 316000.0f);
    EXPECT_EQ(ok.common.sample_location, SampleLocation::Pass);
  }
}

TEST(ProjElevated, StackFlowQuestionScreens) {
  Road known;
  firstPass(known);
  // No flow rate is typed, so the run stops with that question on the screen.
  known.platform.keys(" N14").line("10").keys("Y");
  known.run("TX_PROJ");
  EXPECT_TRUE(shows(known, 14, 25, "In cfm, what is the Stack flowrate?"));
  EXPECT_TRUE(shows(known, 16, 33, "No commas (,) please."));
  EXPECT_TRUE(shows(known, 18, 33, "FLOWRATE"));
}

// The stack manual mix: N x 4.72E-4 x flow for the whole body and I x 4.72E-4 x flow for
// the thyroid.
TEST(ProjElevated, StackManualMixProjection) {
  Road r;
  firstPass(r);
  r.platform.keys(" N13N");
  for (int i = 0; i < 13; ++i) {
    // Only the fifth and the ninth of the 13 concentrations are nonzero. The iodine indicator ends
    // up as the ninth value itself, 1E-6, and not as a plain 1.
    r.platform.line(i == 4 ? "1E-3" : i == 8 ? "1E-6" : "0");
  }
  r.platform.keys("Y").line("100000").keys("N");
  r.run("TX_PROJ");
  EXPECT_EQ(r.common.elevated_mix_flag, ManualMixFlag::ManualMix);
  // The sums are compared with a few units of rounding allowed, because they are computed from the
  // entries, whereas the indicator is compared exactly.
  EXPECT_FLOAT_EQ(r.common.kept.noble_gas_sum, 31.8f);
  EXPECT_FLOAT_EQ(r.common.kept.iodine_sum, 1840.0f);
  EXPECT_EQ(r.common.kept.iodine_indicator, 1E-6f);
  EXPECT_TRUE(shows(r, 3, 21, "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"));
  const float d = 2.71E-6f / (10 * 0.447f);
  // Whole body: 6.06E-7 x 31.8 x 4.72E-4 x 100000 is about 9.10E-04. The thyroid figure uses 1840
  // in place of 31.8 and comes to about 5.27E-02. No separate dose factor is applied, since the
  // sums already hold it.
  EXPECT_EQ(r.text(10, 14, 9),
            usingNumber("##.##^^^^", d * r.common.kept.noble_gas_sum * 4.72E-4f * 100000));
  EXPECT_EQ(r.text(10, 47, 9),
            usingNumber("##.##^^^^", d * r.common.kept.iodine_sum * 4.72E-4f * 100000));
}

}  // namespace
}  // namespace tx::test
