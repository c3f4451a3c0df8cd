// The ground release dialogue: total concentration, sample, flow rate, field monitoring and
// the explanation that leads back to the design-basis question.
#include <gtest/gtest.h>

#include "common/basic_number.h"
#include "tests/proj_road.h"

namespace tx::test {
namespace {

// Keys from the introduction to the ground dialogue's first question.
constexpr const char* kToGround = " N2";

// The scripted keys decide where a run stops, so this tells whether the dialogue has got as far as
// the duration question. The explicit cast reduces the result of shows to a plain bool.
bool atDuration(const Road& r) {
  return static_cast<bool>(shows(r, 10, 18, "Is the duration of the release known (in hours)?"));
}

// The bound itself is refused: 1E-20 fails while 2E-20 passes, so the comparison is strictly
// greater. Zero and negative values fall under the same refusal.
TEST(ProjGround, TotalConcentrationMustExceed1E20) {
  for (const char* wrong : {"1E-20", "0", "-5E-10"}) {
    Road r;
    firstPass(r);
    r.platform.keys(kToGround).keys("Y").line(wrong);
    // The watch has to be set before run, because the refusal is looked for while the program is
    // running; the result is read through the pointer afterwards.
    auto refused = watchFor(r, 20, 24, "INCORRECT INPUT, TRY AGAIN");
    r.run("TX_PROJ");
    EXPECT_TRUE(*refused) << wrong;
    EXPECT_TRUE(shows(r, 17, 20, "   TOTAL AIR CONCENTRATION (uCi/cc)        ")) << wrong;
  }
  // The last two entries are the same value in exponent and plain decimal form, and both must lead
  // on to the flow rate question.
  for (const char* right : {"2E-20", "5E-10", ".0000000005"}) {
    Road r;
    firstPass(r);
    r.platform.keys(kToGround).keys("Y").line(right);
    r.run("TX_PROJ");
    EXPECT_TRUE(shows(r, 9, 17, "        Is the release flow rate known?")) << right;
  }
}

TEST(ProjGround, QuestionScreensAndTheirRefusals) {
  // Each key string ends with the answer to be refused; the lower-case n in the first case shows
  // that only capitals count. AirSample also expects 30 blanks at row 17, column 29, the very
  // place of its 26-character refusal, so the message must not stay on the screen.
  const RefusedAnswer cases[] = {
      {"TotalConcentrationKnown",
       " N2n",
       {19, 27, "INCORRECT INPUT, TRY AGAIN"},
       {{11, 15, " (Usually a very small value like 5E-10 or .0000000005)"}, {13, 38, " (Y/N) "}}},
      {"AirSample",
       " N2Nx",
       {17, 29, "INCORRECT INPUT, TRY AGAIN"},
       {{9, 14, "Do you have actual air sample radionuclide concentrations?"},
        {11, 35, " (In uCi/cc values)"},
        {13, 29, "         (Y/N) "},
        {17, 29, std::string(30, ' ')}}},
      {"FlowRateKnown",
       " N2Y5E-10\rx",
       {19, 27, "INCORRECT INPUT, TRY AGAIN"},
       {{11, 17, "          (In cubic feet per minute.)"}, {14, 17, "                    (Y/N) "}}},
      {"FieldMonitoringData",
       " N2NNx",
       {8, 27, "INCORRECT INPUT, TRY AGAIN"},
       {{4, 17, "     Do you have Field Monitoring Team data?"}, {6, 37, "(Y/N) "}}},
  };
  for (const RefusedAnswer& c : cases) {
    expectRefusedAnswer(c);
  }
}

TEST(ProjGround, TotalConcentrationProjection) {
  // Without a last key the run stops at the duration question; the second Road answers it with N
  // and goes on to the projection.
  Road before;
  firstPass(before);
  before.platform.keys(kToGround).keys("Y").line("5E-10").keys("Y").line("1000");
  before.run("TX_PROJ");
  EXPECT_TRUE(atDuration(before));

  Road r;
  firstPass(r);
  r.platform.keys(kToGround).keys("Y").line("5E-10").keys("Y").line("1000").keys("N");
  r.run("TX_PROJ");
  // Exact equality holds only if the program multiplies in single precision with the same
  // rounding: 1000 x 5E-10 x 4.72E-4 = 2.36E-10.
  EXPECT_EQ(r.common.kept.ground_release_rate_ci_s, 1000.0f * 5E-10f * 4.72E-4f);
  EXPECT_EQ(r.common.kept.mixture_dose_factor, 316000.0f);
  // Yes marks the total concentration path; a manual mix leaves this flag at No.
  EXPECT_EQ(r.common.ground_method_flag, YesNoFlag::Yes);
  EXPECT_TRUE(shows(r, 3, 20, "OFFSITE DOSE PROJECTION FOR GROUND RELEASE"));
  // Class D, 5 mph at 10 m, 0.3 mile: 3.4E-4 / 2.235 x Q x 316000.
  const float d = 3.4E-4f / (5 * 0.447f);
  // With these inputs 1.521E-4 x 2.36E-10 x 316000 gives about 1.13E-08.
  EXPECT_EQ(r.text(8, 14, 9),
            usingNumber("##.##^^^^", d * r.common.kept.ground_release_rate_ci_s * 316000));
  EXPECT_TRUE(shows(r, 19, 40, "Release Flow Rate (cfm): 1000"));
}

TEST(ProjGround, NoDataAnywhereLeadsBackToTheDesignBasisQuestion) {
  Road r;
  firstPass(r);
  // The three refusals answer total concentration, air sample and field data. The flow rate is not
  // asked, since there is no concentration to go with it.
  r.platform.keys(kToGround).keys("NNN");
  r.run("TX_PROJ");
  EXPECT_TRUE(
      shows(r, 9, 7, "Without isotopic or air concentration and/or release flow rate data"));
  EXPECT_TRUE(
      shows(r, 11, 7, "ground release offsite dose calculations cannot be performed at this"));
  EXPECT_TRUE(shows(r, 13, 7, "time.  Select this routine once you obtain this information."));
  EXPECT_TRUE(shows(r, 19, 24, "***  PRESS ANY KEY TO CONTINUE  ***"));

  Road back;
  firstPass(back);
  // The added blank is the key press that leaves the explanation.
  back.platform.keys(kToGround).keys("NNN ");
  back.run("TX_PROJ");
  EXPECT_TRUE(shows(back, 9, 13, "Would you like to perform an `Initial Dose Assessment'"));
  // "N" again leads to the method menu, "1" on to the stack dialogue.
  Road again;
  firstPass(again);
  again.platform.keys(kToGround).keys("NNN N1");
  again.run("TX_PROJ");
  EXPECT_TRUE(shows(again, 19, 20, "             LOCATION ?"));
}

TEST(ProjGround, FieldMonitoringDataStartsTxFieldForANewMeasurement) {
  Road r;
  firstPass(r);
  // Starting from Ground makes the later check for NewMeasurement prove that the program
  // overwrites an old value.
  r.common.field_release_type = FieldReleaseType::Ground;  // an earlier field projection
  r.common.drive_code = "2";
  // Drive B gets the contents of drive A, as the program is expected to be started from B:.
  r.platform.drive_b = r.platform.drive_a;
  r.platform.keys(kToGround).keys("NNY");
  r.run("TX_PROJ");
  // This must stop the test on failure, because the next line reads the second entry.
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "B:TX_FIELD");
  EXPECT_EQ(r.common.field_monitoring_flag, YesNoFlag::Yes);
  EXPECT_EQ(r.common.field_release_type, FieldReleaseType::NewMeasurement);
  EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
}

// A ground manual mix projects with the mix's noble-gas sum N and iodine sum I; the ground
// release rate (flow x total concentration) is kept beside them and does not replace N.
TEST(ProjGround, ManualMixProjectsWithTheNobleGasSum) {
  Road r;
  firstPass(r);
  r.platform.keys(kToGround).keys("NY");
  for (int i = 0; i < 13; ++i) {
    // Entry 4 is Xe 133 and entry 8 is I 131, so each sum has a single source: 1E-3 x 31800 = 31.8
    // for N, and 1840 from the iodine alone.
    r.platform.line(i == 4 ? "1E-3" : i == 8 ? "1E-6" : "0");
  }
  r.platform.keys("Y").line("1000").keys("N");
  r.run("TX_PROJ");
  Common& c = r.common;
  EXPECT_EQ(c.ground_mix_flag, ManualMixFlag::ManualMix);
  EXPECT_EQ(c.ground_method_flag, YesNoFlag::No);
  EXPECT_FLOAT_EQ(c.kept.noble_gas_sum, 31.8f);
  EXPECT_FLOAT_EQ(c.kept.iodine_sum, 1840.0f);
  // The rate uses the plain sum of the concentrations, 1.001E-3, without the nuclide weights that
  // go into N and I.
  EXPECT_EQ(c.kept.ground_release_rate_ci_s, 1000.0f * (1E-3f + 1E-6f) * 4.72E-4f);
  EXPECT_TRUE(shows(r, 3, 20, "OFFSITE DOSE PROJECTION FOR GROUND RELEASE"));
  const float d = 7.0E-5f / (5 * 0.447f);  // class D, 1 mile
  const std::string whole_body = usingNumber("##.##^^^^", d * 31.8f * 4.72E-4f * 1000);
  // About 3.132E-5 x 1840 x 4.72E-4 x 1000 = 2.72E-02, shown in the column at 47 beside the
  // whole-body dose at 14.
  const std::string thyroid = usingNumber("##.##^^^^", d * 1840.0f * 4.72E-4f * 1000);
  EXPECT_EQ(r.text(10, 14, 9), whole_body);
  EXPECT_EQ(r.text(10, 47, 9), thyroid);
  EXPECT_EQ(whole_body, " 4.70E-04");  // 7E-5 / 2.235 x 31.8 x 4.72E-4 x 1000

  // The same source with new meteorology: recalculation choice "2" keeps N.
  Road again;
  // This Road gets neither firstPass nor keys, so the copied state must carry all that the
  // recalculation needs. The choice is set after the copy, which would otherwise overwrite it.
  again.common = c;
  again.common.recalculation_choice = RecalculationChoice::MeteorologyOnly;
  again.run("TX_PROJ");
  EXPECT_EQ(again.text(10, 14, 9), whole_body);
  EXPECT_EQ(again.text(10, 47, 9), thyroid);
}

TEST(ProjGround, FlowNotKnownAfterAMixAsksForFieldData) {
  Road r;
  firstPass(r);
  r.platform.keys(kToGround).keys("NY");
  for (int i = 0; i < 13; ++i) {
    // Zero is accepted for all thirteen entries, so an empty mix still reaches the flow rate
    // question.
    r.platform.line("0");
  }
  r.platform.keys("N");
  r.run("TX_PROJ");
  EXPECT_TRUE(shows(r, 4, 17, "     Do you have Field Monitoring Team data?"));
}

TEST(ProjGround, MixWithoutRadioiodinesGivesNoThyroidDose) {
  Road r;
  firstPass(r);
  r.platform.keys(kToGround).keys("NY");
  for (int i = 0; i < 13; ++i) {
    // Entries 0 to 7 are the noble gases and 8 to 12 the iodines, which are all zero here.
    r.platform.line(i < 8 ? "1E-4" : "0");
  }
  r.platform.keys("Y").line("1000").keys("N");
  r.run("TX_PROJ");
  // The indicator is the unweighted sum of the iodine entries, so it is exactly zero and needs no
  // tolerance.
  EXPECT_EQ(r.common.kept.iodine_indicator, 0.0f);
  for (int row = 8; row <= 16; row += 2) {
    EXPECT_EQ(r.text(row, 47, 9), " 0.00E+00") << row;
    EXPECT_EQ(r.text(row, 59, 9), " 0.00E+00") << row;
    EXPECT_EQ(r.text(row, 71, 4), "> 99") << row;
    // The whole-body dose must stay above the printed zero, which shows that the thyroid zeros
    // come from the missing iodines and not from a projection without any source.
    EXPECT_NE(r.text(row, 14, 9), " 0.00E+00") << row;
  }
}

}  // namespace
}  // namespace tx::test
