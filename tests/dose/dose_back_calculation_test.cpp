// The field back-calculation without a screen: distance classes, the table, the air-sample
// arithmetic, the source strength and the dose rates, with their calculation faults.
#include <gtest/gtest.h>

#include "common/basic_number.h"
#include "platform/core/faults.h"
#include "programs/field/common_dose.h"
#include "tests/field_road.h"

namespace tx {
namespace {

// The error code a calculation throws, 0 when it goes through.
template <typename F>
int faultOf(F calculation) {
  // Only a RunError is turned into a code. Any other exception passes through and fails the test,
  // and whatever the calculation returns is dropped.
  try {
    calculation();
  } catch (RunError& e) {
    return e.code;
  }
  return 0;
}

// Each bound belongs to the nearer class: 1.5 miles is still class 2, 1.51 is class 3. Beyond the
// last bound the class stays 7, as 10 miles shows.
TEST(FieldBackCalculation, DistanceClassIsTheFirstBoundNotExceeded) {
  const std::pair<float, int> cases[] = {
      {0.0f, 0}, {0.5f, 0}, {0.505f, 1}, {1.0f, 1}, {1.05f, 2}, {1.5f, 2}, {1.51f, 3},
      {2.5f, 3}, {3.5f, 4}, {4.5f, 5},   {4.6f, 6}, {5.7f, 6},  {5.8f, 7}, {10.0f, 7},
  };
  for (const auto& [miles, expected] : cases) {
    EXPECT_EQ(distanceClass(miles), expected) << miles;
  }
}

TEST(FieldBackCalculation, TableKeepsItsTwoOutOfOrderEntries) {
  struct Case {
    char stability;
    int distance_class;
    float value;
  } cases[] = {
      {'A', 0, 7.0E-6f}, {'G', 0, 1.2E-3f}, {'D', 1, 7.0E-5f}, {'C', 2, 1.1E-5f},
      {'C', 3, 4.8E-5f},  // above class C at distance class 2
      {'E', 5, 7.5E-5f},  // above class E at distance class 4
      {'E', 4, 2.6E-5f}, {'F', 6, 2.4E-5f}, {'A', 7, 2.0E-7f}, {'G', 7, 3.8E-5f},
  };
  for (const auto& c : cases) {
    // The letter's distance from 'A' is the table row, so 'D' reads row 3. The comparison is
    // exact, so smoothing the table would fail here.
    EXPECT_EQ(backCalculationValue(c.stability - 'A', c.distance_class), c.value)
        << c.stability << c.distance_class;
  }
}

TEST(FieldBackCalculation, AirSampleOfAThousandCountsAtTwentyFivePercent) {
  const float air = airConcentration(1000.0f, 25.0f);
  EXPECT_EQ(air, 1000.0f * 7.5E-11f / 25.0f);
  // 1000 x 7.5E-11 / 25 is 3.0E-9. One of the three places before the point is kept for the sign,
  // so it prints as 30.00E-10, and the format's two trailing blanks are carried into the text.
  EXPECT_EQ(usingNumber("###.##^^^^  ", air), " 30.00E-10  ");

  // Worked through: 3.0E-9 x 1.67E6 gives 5.01E-3 mR/h whole body, and 400 times that is 2.004 for
  // the thyroid. Two hours, divided by 1000 for rem, give 1.002E-5 and 4.008E-3.
  const AirSampleDoses d = airSampleDoses(air, 2.0f);
  EXPECT_EQ(d.whole_body_rate_mr_h, air * 1.67E6f);
  EXPECT_EQ(d.thyroid_rate_mr_h, d.whole_body_rate_mr_h * 400.0f);
  EXPECT_EQ(d.whole_body_dose_rem, d.whole_body_rate_mr_h * 2.0f / 1000.0f);
  EXPECT_EQ(usingNumber("###.##^^^^", d.whole_body_rate_mr_h), " 50.10E-04");
  EXPECT_EQ(usingNumber("###.##^^^^", d.thyroid_rate_mr_h), " 20.04E-01");
  EXPECT_EQ(usingNumber("###.##^^^^", d.whole_body_dose_rem), " 10.02E-06");
  EXPECT_EQ(usingNumber("###.##^^^^", d.thyroid_dose_rem), " 40.08E-04");
}

TEST(FieldBackCalculation, SourceStrengthFromTheGroundMeteorology) {
  Common common;
  test::setMeteorology(common);  // class D, 10 mph = 4.47 m/s
  // 500 mR/h at 0.5 mile (distance class 0, class D 1.6E-4), 0 hours after shutdown.
  const float q = sourceStrength(500.0f, common, 0.5f, 530000.0f);
  // The exact comparison holds the formula to single precision; the rounded figure below checks it
  // against arithmetic done apart from the code.
  EXPECT_EQ(q, 500.0f * common.ground_wind_m_s / (1.6E-4f * 530000.0f));
  EXPECT_NEAR(q, 26.356f, 0.001f);  // 2235 / 84.8
  // The class of the ground release decides the row: class F at 3 miles is 5.5E-5.
  test::setMeteorology(common, {.ground_class = 'F'});
  // 3 miles falls in distance class 4, above the 2.5 bound and within 3.5.
  EXPECT_EQ(sourceStrength(500.0f, common, 3.0f, 120000.0f),
            500.0f * common.ground_wind_m_s / (5.5E-5f * 120000.0f));
}

TEST(FieldBackCalculation, DoseRatesForEachHeightAreDispersedLeftToRight) {
  Common common;
  test::setMeteorology(common, {.ground_class = 'F',
                                .elevated_class = 'E',
                                .ground_wind_mph = 5.0f,
                                .elevated_wind_mph = 20.0f});
  const float q = 26.356f, k = 530000.0f;
  // The two heights have different classes and winds, so a mix-up of tables or winds changes the
  // results.
  const auto ground = wholeBodyRates(common, dose::Height::Ground, q, k);
  const auto elevated = wholeBodyRates(common, dose::Height::Elevated, q, k);
  for (int i = 0; i < kDistances; ++i) {
    // The order is table value, over wind, times q, times k. Regrouping the factors can change the
    // last bit and break the exact comparison.
    EXPECT_EQ(ground[i], common.ground_table[5][i] / common.ground_wind_m_s * q * k) << i;
    EXPECT_EQ(elevated[i], common.elevated_table[4][i] / common.elevated_wind_m_s * q * k) << i;
  }
  EXPECT_EQ(elevated[0], 0.0f);  // class E has no elevated dispersion at 0.3 mile
  EXPECT_NEAR(ground[0], 1.0E-3f / 2.235f * q * k, 1.0f);
}

TEST(FieldBackCalculation, ZeroDivisorsZeroWindsAndOverflowsAreCalculationFaults) {
  Common common;
  test::setMeteorology(common);
  // Only the copy loses its winds; `common` keeps valid ones, so its faults below come from
  // overflow alone.
  Common calm = common;
  calm.ground_wind_m_s = 0.0f;
  calm.elevated_wind_m_s = 0.0f;
  const auto elevated = dose::Height::Elevated;
  const auto ground = dose::Height::Ground;
  EXPECT_EQ(faultOf([] { airConcentration(1000.0f, 0.0f); }), kDivisionByZero);
  EXPECT_EQ(faultOf([] { airConcentration(1E20f, 1E-30f); }), kDivisionByZero);
  // The whole-body rate, 1.67E36, still fits in single precision; 400 times that does not.
  EXPECT_EQ(faultOf([] { airSampleDoses(1E30f, 1E20f); }), kDivisionByZero);
  // Wind is a factor of the numerator here, so plain arithmetic would give a strength of 0. A calm
  // must be a fault all the same.
  EXPECT_EQ(faultOf([&] { sourceStrength(500.0f, calm, 1.0f, 530000.0f); }), kDivisionByZero);
  EXPECT_EQ(faultOf([&] { sourceStrength(3E38f, common, 1.0f, 530000.0f); }), kDivisionByZero);
  EXPECT_EQ(faultOf([&] { wholeBodyRates(calm, elevated, 1.0f, 530000.0f); }), kDivisionByZero);
  EXPECT_EQ(faultOf([&] { wholeBodyRates(calm, ground, 1.0f, 530000.0f); }), kDivisionByZero);
  EXPECT_EQ(faultOf([&] { wholeBodyRates(common, ground, 1E38f, 530000.0f); }), kDivisionByZero);
  // The right values go through.
  EXPECT_EQ(faultOf([&] { wholeBodyRates(common, ground, 1.0f, 530000.0f); }), 0);
  // Zero counts are a valid sample and give a concentration of 0; only a zero efficiency is a
  // fault.
  EXPECT_EQ(faultOf([] { airConcentration(0.0f, 50.0f); }), 0);
}

TEST(FieldBackCalculation, AClassLabelWithoutALetterIsASubscriptFault) {
  Common common;
  test::setMeteorology(common);
  // Everything else stays valid, so the label alone causes the fault, and its code differs from
  // that of the arithmetic faults.
  common.ground_class = "";
  EXPECT_EQ(faultOf([&] { sourceStrength(500.0f, common, 1.0f, 530000.0f); }),
            kSubscriptOutOfRange);
}

}  // namespace
}  // namespace tx
