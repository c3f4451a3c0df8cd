// The dispersion and dose model against values worked out by hand from the tables, to the
// printed digit.
#include "dose/dose_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "common/basic_number.h"
#include "dose/dispersion.h"
#include "platform/core/faults.h"

namespace tx::dose {
namespace {

// One of the two places before the point goes to the sign, which leaves one leading digit:
// 0.0619835 prints as " 6.20E-02".
std::string rate(float v) {
  return usingNumber("##.##^^^^", v);
}

// Lets a test compare the fault code directly. Exceptions other than RunError are not caught and
// fail the test.
int faultOf(const std::function<void()>& step) {
  try {
    step();
  } catch (RunError& e) {
    return e.code;
  }
  return 0;
}

// Class D at 100 m, 10 mph (4.47 m/s).
ReleaseMeteorology classDElevated() {
  // Rows count from class A at 0, so row 3 is class D; 0.447 turns mph into m/s.
  return ReleaseMeteorology{elevatedDispersionTable()[3], 10 * 0.447f};
}

// The limit belongs to the cubic: 60000 cfm gives 2.75, and one cfm more gives about 3.50. Joining
// the branches smoothly would change results and fail here.
TEST(FlowCalibration, BothBranchesAsWrittenWithTheJumpAt60000Cfm) {
  EXPECT_FLOAT_EQ(stackFlowCalibration(60000), 2.75f);       // the cubic
  EXPECT_NEAR(stackFlowCalibration(60001), 3.49707f, 1e-5);  // the quartic
  EXPECT_FLOAT_EQ(stackFlowCalibration(0), 38.27f);          // no fan running
  EXPECT_NEAR(stackFlowCalibration(100000), 2.42f, 1e-5);    // -17 + 9.47 + 15 - 6 + .95
  // The calibration is the divisor of the monitor release rate, so a zero or negative value would
  // spoil that rate.
  EXPECT_GT(stackFlowCalibration(-50000), 0.0f);             // negative flows stay positive
}

TEST(ReleaseRates, MonitorConcentrationAndPass) {
  // 150 x 1E-6 x 1000 / 2.42
  EXPECT_EQ(rate(monitorReleaseRate(150, 1000, 100000)), " 6.20E-02");
  EXPECT_NEAR(monitorReleaseRate(150, 1000, 100000), 0.0619835f, 1e-7);
  // 5E-10 uCi/cc at 1000 cfm: 2.36E-10 Ci/s
  EXPECT_EQ(rate(concentrationReleaseRate(5E-10f, 1000)), " 2.36E-10");
  EXPECT_FLOAT_EQ(passConcentration(0), 1.0f / 259.0f);
  EXPECT_EQ(rate(passConcentration(0)), " 3.86E-03");
  EXPECT_EQ(rate(passConcentration(179)), " 3.86E+04");
  // From reading 0 to 179 the concentration grows by seven powers of ten, from 3.861E-3 to
  // 3.861E+4. Readings up to 255 must still give a finite number.
  EXPECT_NEAR(passConcentration(179), 38610.04f, 0.01f);
  EXPECT_TRUE(std::isfinite(passConcentration(255)));
}

// Choices count from 1, while the expected list counts from 0. The factor falls with each later
// choice, and a choice past the seventh is a fault and not a default.
TEST(ReleaseRates, TimeAfterShutdownFactors) {
  const float expected[] = {530000, 500000, 430000, 370000, 310000, 230000, 120000};
  for (int choice = 1; choice <= 7; ++choice) {
    EXPECT_EQ(mixtureDoseFactor(choice), expected[choice - 1]) << choice;
  }
  EXPECT_EQ(faultOf([] { mixtureDoseFactor(8); }), kSubscriptOutOfRange);
}

TEST(IsotopicSums, WeightedByTheNuclideFactors) {
  NuclideConcentrations xenon{};
  xenon[4] = 1E-3f;  // Xe 133
  IsotopicSums s = isotopicSums(xenon);
  // 1E-3 times the Xe 133 factor of 31800 gives 31.8. The noble gas total beside it is the plain,
  // unweighted concentration.
  EXPECT_FLOAT_EQ(s.noble_gas_sum, 31.8f);
  EXPECT_EQ(s.iodine_sum, 0.0f);
  EXPECT_EQ(s.iodine_indicator, 0.0f);
  EXPECT_FLOAT_EQ(s.noble_gas_total, 1E-3f);
  EXPECT_FLOAT_EQ(s.total_concentration, 1E-3f);

  NuclideConcentrations iodine{};
  iodine[8] = 1E-6f;  // I 131
  s = isotopicSums(iodine);
  EXPECT_FLOAT_EQ(s.iodine_sum, 1840.0f);
  EXPECT_FLOAT_EQ(s.iodine_indicator, 1E-6f);
  EXPECT_EQ(s.noble_gas_sum, 0.0f);

  NuclideConcentrations all;
  all.fill(1.0f);
  // With every concentration at 1, the totals count the nuclides: indices 0 to 7 are noble gases
  // and 8 to 12 iodines. The weighted sum is 2667320, a whole number small enough for single
  // precision to hold exactly.
  s = isotopicSums(all);
  EXPECT_EQ(s.noble_gas_total, 8.0f);
  EXPECT_EQ(s.iodine_indicator, 5.0f);
  EXPECT_EQ(s.total_concentration, 13.0f);
  EXPECT_EQ(s.noble_gas_sum, 1720.0f + 125000 + 634000 + 1320000 + 31800 + 26800 + 194000 + 334000);

  NuclideConcentrations huge{};
  huge[3] = 1E36f;  // x 1320000 overflows single precision
  EXPECT_EQ(faultOf([&] { isotopicSums(huge); }), kDivisionByZero);
}

// Leading blanks are skipped, and only the first letter decides the row; the words after it play
// no part. H would be row 7, past the last row, 6.
TEST(Meteorology, ClassRowFromTheFirstLetterOfTheLabel) {
  EXPECT_EQ(classRow(" A/EXTREMELY UNSTABLE"), 0);
  EXPECT_EQ(classRow("B/MODERATELY UNSTABLE"), 1);
  EXPECT_EQ(classRow("   C/SLIGHTY UNSTABLE"), 2);
  EXPECT_EQ(classRow("  F/MODERATELY STABLE"), 5);
  EXPECT_EQ(classRow("   G/EXTREMELY STABLE"), 6);
  EXPECT_EQ(faultOf([] { classRow(""); }), kSubscriptOutOfRange);
  EXPECT_EQ(faultOf([] { classRow("  H"); }), kSubscriptOutOfRange);
}

TEST(Meteorology, ZeroWindSpeedIsACalculationFault) {
  EXPECT_EQ(faultOf([] { dispersionFactor(2.71E-6f, 0); }), kDivisionByZero);
  // Zero over zero gives NaN in floating point, not infinity, so a check for infinity alone would
  // miss this case.
  EXPECT_EQ(faultOf([] { dispersionFactor(0, 0); }), kDivisionByZero);
  SourceTerm s;
  s.release_rate_ci_s = 1;
  s.mixture_dose_factor = 1;
  EXPECT_EQ(faultOf([&] {
              doseRates(Method::StackMonitor, s, ReleaseMeteorology{classDElevated().table_row, 0});
            }),
            kDivisionByZero);
}

// The worked example: channel A 1000 counts/s, 100000 cfm, factor 150, 0 hours after
// shutdown, class D, 10 mph at 100 m, duration not known.
TEST(DoseRates, WorkedStackMonitorExample) {
  SourceTerm s;
  // At 1 mile: 0.0619835 Ci/s x 530000 x 2.71E-6 / 4.47 is 1.99E-2 mrem/h. Two hours double it to
  // 3.98E-2, and the thyroid rate is 400 times it, 7.97.
  s.release_rate_ci_s = monitorReleaseRate(150, 1000, 100000);
  s.mixture_dose_factor = mixtureDoseFactor(1);
  const Projection p = finishResults(doseRates(Method::StackMonitor, s, classDElevated()),
                                     Method::StackMonitor, false, 1.0f, kDefaultDurationH);
  struct Row {
    const char *rate, *dose, *thyroid_rate, *thyroid_dose;
  } rows[] = {
      {" 6.69E-08", " 1.34E-07", " 2.68E-05", " 5.35E-05"},
      {" 1.99E-02", " 3.98E-02", " 7.97E+00", " 1.59E+01"},
      {" 4.48E-02", " 8.95E-02", " 1.79E+01", " 3.58E+01"},
      {" 2.74E-02", " 5.48E-02", " 1.10E+01", " 2.19E+01"},
      {" 1.20E-02", " 2.40E-02", " 4.79E+00", " 9.58E+00"},
  };
  for (std::size_t i = 0; i < kDistances; ++i) {
    EXPECT_EQ(rate(p.whole_body_mrem_h[i]), rows[i].rate) << i;
    EXPECT_EQ(rate(p.whole_body_dose_mrem[i]), rows[i].dose) << i;
    EXPECT_EQ(rate(p.thyroid_mrem_h[i]), rows[i].thyroid_rate) << i;
    EXPECT_EQ(rate(p.thyroid_dose_mrem[i]), rows[i].thyroid_dose) << i;
    EXPECT_FALSE(hoursShown(p.whole_body_hours[i])) << i;
    EXPECT_FALSE(hoursShown(p.thyroid_hours[i])) << i;
  }
  // The hours are still computed in full, 1000 / 0.0199165, although they lie far past the display
  // limit.
  EXPECT_NEAR(p.whole_body_hours[1], 50209.6f, 0.5f);
}

// Every method once, at one distance, against the product written out by hand.
TEST(DoseRates, EachMethodFormsItsProductLeftToRight) {
  const ReleaseMeteorology met = classDElevated();
  // The dispersion over wind comes first and the source factors follow in the order written in the
  // cases. The exact comparisons below depend on that order.
  const float d1 = met.table_row[1] / met.wind_m_s;
  SourceTerm s;
  s.release_rate_ci_s = 0.5f;
  s.mixture_dose_factor = 316000;
  s.ground_release_rate_ci_s = 0.25f;
  s.noble_gas_sum = 31.8f;
  s.iodine_sum = 1840;
  s.whole_body_source_term = 2645.17f;
  s.thyroid_source_term = 181386.9f;
  s.flow_rate_cfm = 132000;
  // The field method passes these rates on unchanged, so distance 1 gives 2 whatever the
  // meteorology.
  s.delivered_whole_body_mrem_h = {1, 2, 3, 4, 5};
  struct Case {
    Method method;
    float whole_body, thyroid;
  } cases[] = {
      {Method::StackMonitor, d1 * 0.5f * 316000, 0},
      {Method::StackAirConcentration, d1 * 0.5f * 316000, 0},
      {Method::Pass, d1 * 0.5f * 316000, 0},
      {Method::GroundConcentration, d1 * 0.25f * 316000, 0},
      {Method::StackManualMix, d1 * 31.8f * 4.72E-4f * 132000, d1 * 1840.0f * 4.72E-4f * 132000},
      {Method::GroundManualMix, d1 * 31.8f * 4.72E-4f * 132000, d1 * 1840.0f * 4.72E-4f * 132000},
      {Method::DesignBasisElevated, d1 * 2645.17f, d1 * 181386.9f},
      {Method::DesignBasisGround, d1 * 2645.17f, d1 * 181386.9f},
      {Method::Field, 2, 0},
  };
  for (const auto& c : cases) {
    const DoseRates r = doseRates(c.method, s, met);
    EXPECT_EQ(r.whole_body_mrem_h[1], c.whole_body) << static_cast<int>(c.method);
    // A thyroid rate of 0 here means the method does not compute one itself; finishResults derives
    // it later where it applies.
    EXPECT_EQ(r.thyroid_mrem_h[1], c.thyroid) << static_cast<int>(c.method);
  }
}

// Both manual mixes form the same product in doseRates, which is given just one table row and
// wind. The height is what tells which meteorology belongs to the method.
TEST(DoseRates, HeightsOfTheMethods) {
  EXPECT_EQ(heightOf(Method::GroundConcentration), Height::Ground);
  EXPECT_EQ(heightOf(Method::GroundManualMix), Height::Ground);
  EXPECT_EQ(heightOf(Method::DesignBasisGround), Height::Ground);
  EXPECT_EQ(heightOf(Method::StackMonitor), Height::Elevated);
  EXPECT_EQ(heightOf(Method::StackManualMix), Height::Elevated);
  EXPECT_EQ(heightOf(Method::DesignBasisElevated), Height::Elevated);
  EXPECT_EQ(heightOf(Method::Pass), Height::Elevated);
}

TEST(DoseRates, StableAndNeutralClassesDiffer) {
  SourceTerm s;
  s.release_rate_ci_s = 1;
  s.mixture_dose_factor = 316000;
  const ReleaseMeteorology f{elevatedDispersionTable()[5], 4.47f};
  const DoseRates neutral = doseRates(Method::Pass, s, classDElevated());
  const DoseRates stable = doseRates(Method::Pass, s, f);
  EXPECT_NE(neutral.whole_body_mrem_h[2], stable.whole_body_mrem_h[2]);
  EXPECT_EQ(stable.whole_body_mrem_h[0], 0.0f);  // class F at 0.3 mile: table value 0
}

TEST(Results, HoursToPagAndTheirDisplayLimit) {
  // The whole-body guide is 1000 mrem and the thyroid guide 5000, so 10 mrem/h takes 100 hours. A
  // zero rate is not divided by; it yields 100, which is past the display limit of 99.
  EXPECT_EQ(hoursToPag(kWholeBodyPagMrem, 10), 100.0f);
  EXPECT_FALSE(hoursShown(hoursToPag(kWholeBodyPagMrem, 10)));
  EXPECT_EQ(hoursToPag(kWholeBodyPagMrem, 20), 50.0f);
  EXPECT_TRUE(hoursShown(50.0f));
  EXPECT_EQ(hoursToPag(kThyroidPagMrem, 100), 50.0f);
  EXPECT_EQ(hoursToPag(kWholeBodyPagMrem, 0), 100.0f);  // printed 1.00E+02, shown "> 99"
  EXPECT_TRUE(hoursShown(99.0f));
  // The next float above 99 is already hidden, so the limit itself is the last value shown.
  EXPECT_FALSE(hoursShown(std::nextafter(99.0f, 100.0f)));
  EXPECT_EQ(hoursToPag(kThyroidPagMrem, -0.0005f), 100.0f);  // a negative rate as a zero one
  EXPECT_EQ(hoursToPag(kThyroidPagMrem, -0.0f), 100.0f);
  // A tiny positive rate is really divided: 1000 / 1E-44 overflows and is a fault, unlike a zero
  // or negative rate.
  EXPECT_EQ(faultOf([] { hoursToPag(kWholeBodyPagMrem, 1E-44f); }), kDivisionByZero);
}

TEST(Results, ThyroidRatesByMethodAndIodineIndicator) {
  // The sevens mark the thyroid rates coming from the method, so the checks below show whether
  // they are kept, replaced by 400 times whole body, or cleared.
  DoseRates r;
  r.whole_body_mrem_h = {0, 20, 10, 1, 0.5f};
  r.thyroid_mrem_h = {7, 7, 7, 7, 7};
  // Derived: 400 x whole body.
  Projection p = finishResults(r, Method::StackMonitor, false, 1.0f, 2.0f);
  EXPECT_EQ(p.thyroid_mrem_h[1], 8000.0f);
  EXPECT_EQ(p.whole_body_dose_mrem[1], 40.0f);  // unknown duration: twice the rate
  EXPECT_EQ(p.thyroid_dose_mrem[1], 16000.0f);
  EXPECT_EQ(p.whole_body_hours[0], 100.0f);  // zero rate
  EXPECT_EQ(p.whole_body_hours[1], 50.0f);
  // Computed by the method itself.
  p = finishResults(r, Method::DesignBasisElevated, false, 1.0f, 2.0f);
  EXPECT_EQ(p.thyroid_mrem_h[1], 7.0f);
  // A mix without radioiodines: every thyroid result 0 although the formula was evaluated.
  p = finishResults(r, Method::GroundManualMix, false, 0.0f, 2.0f);
  // An iodine indicator of 0 clears the method's own rates, and the hours then follow the
  // zero-rate rule and become 100.
  for (std::size_t i = 0; i < kDistances; ++i) {
    EXPECT_EQ(p.thyroid_mrem_h[i], 0.0f);
    EXPECT_EQ(p.thyroid_dose_mrem[i], 0.0f);
    EXPECT_EQ(p.thyroid_hours[i], 100.0f);
  }
  // Field results carry no radioiodine information.
  p = finishResults(r, Method::Field, true, 1.0f, 2.0f);
  EXPECT_EQ(p.thyroid_mrem_h[1], 0.0f);
  EXPECT_EQ(p.whole_body_mrem_h[1], 20.0f);
  // The same flag clears the thyroid rates of a stack method too, so it takes precedence over the
  // 400-fold derivation.
  p = finishResults(r, Method::StackMonitor, true, 1.0f, 2.0f);
  EXPECT_EQ(p.thyroid_mrem_h[1], 0.0f);
}

TEST(Results, NonFiniteDosesAreCalculationFaults) {
  DoseRates r;
  // The rate itself is finite; only the steps of finishResults, such as multiplying by the 2-hour
  // duration, push it past the range.
  r.whole_body_mrem_h = {FLT_MAX, 0, 0, 0, 0};
  EXPECT_EQ(faultOf([&] { finishResults(r, Method::Pass, false, 1.0f, 2.0f); }), kDivisionByZero);
  SourceTerm s;
  s.release_rate_ci_s = FLT_MAX;
  s.mixture_dose_factor = 530000;
  EXPECT_EQ(faultOf([&] {
              // A table value of 1 over a wind of 0.1 is 10, so multiplying by FLT_MAX overflows
              // within doseRates itself.
              doseRates(Method::StackMonitor, s, ReleaseMeteorology{{1, 1, 1, 1, 1}, 0.1f});
            }),
            kDivisionByZero);
}

}  // namespace
}  // namespace tx::dose
