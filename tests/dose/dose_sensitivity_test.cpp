// The stability-class band: the same model with the class one less and one more stable,
// against doses worked out by hand from the tables.
#include <gtest/gtest.h>

#include "common/basic_number.h"
#include "dose/sensitivity.h"
#include "platform/core/faults.h"

namespace tx::dose {
namespace {

std::string shown(float v) {
  return usingNumber("##.##^^^^", v);
}

// The worked example: channel A, 1000 counts/s, 100000 cfm, factor 150, K 530000, 10 mph.
BandSource workedExample(int class_row) {
  BandSource b;
  b.method = Method::StackMonitor;
  b.source.release_rate_ci_s = monitorReleaseRate(150, 1000, 100000);
  b.source.mixture_dose_factor = mixtureDoseFactor(1);
  b.source.flow_rate_cfm = 100000;
  b.wind_m_s = 10 * 0.447f;
  b.class_row = class_row;
  b.iodine_indicator = 1;
  b.duration_h = kDefaultDurationH;
  return b;
}

TEST(StabilityBand, SpansTheDosesOfTheNeighbouringClasses) {
  const auto band = stabilityBand(workedExample(3));  // class D
  ASSERT_TRUE(band.has_value());
  EXPECT_EQ(band->projected_class, 'D');
  EXPECT_EQ(band->less_stable_class, 'C');
  EXPECT_EQ(band->more_stable_class, 'E');
  // 1 mile: C 9.65E-6, D 2.71E-6, E 2.78E-7 over 4.47 m/s, x Q x K x 2 hours.
  EXPECT_EQ(shown(band->whole_body_low_mrem[1]), " 4.09E-03");
  EXPECT_EQ(shown(band->whole_body_high_mrem[1]), " 1.42E-01");
  EXPECT_EQ(shown(band->thyroid_low_mrem[1]), " 1.63E+00");
  EXPECT_EQ(shown(band->thyroid_high_mrem[1]), " 5.67E+01");
  // 0.3 mile: class E has 0 there, class C 5.87E-7.
  EXPECT_EQ(band->whole_body_low_mrem[0], 0.0f);
  EXPECT_EQ(shown(band->whole_body_high_mrem[0]), " 8.63E-03");
  EXPECT_EQ(shown(band->thyroid_high_mrem[0]), " 3.45E+00");
}

TEST(StabilityBand, TheEndClassesHaveOneNeighbourAndFieldDataNone) {
  const auto a = stabilityBand(workedExample(0));
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->less_stable_class, 0);
  EXPECT_EQ(a->more_stable_class, 'B');
  const auto g = stabilityBand(workedExample(6));
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->less_stable_class, 'F');
  EXPECT_EQ(g->more_stable_class, 0);

  BandSource field = workedExample(3);
  field.method = Method::Field;
  EXPECT_FALSE(stabilityBand(field).has_value());
  BandSource outside = workedExample(7);
  EXPECT_FALSE(stabilityBand(outside).has_value());
}

TEST(StabilityBand, AZeroWindIsTheModelsCalculationFault) {
  BandSource calm = workedExample(3);
  calm.wind_m_s = 0;
  EXPECT_THROW(stabilityBand(calm), RunError);
}

}  // namespace
}  // namespace tx::dose
