// The start of TX_FIELD: a field release type of "1" or "2" recomputes the whole-body dose
// rates from the kept source strength with the current meteorology and hands over at once;
// anything else shows the method menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/runtime.h"
#include "programs/field/field_program.h"
#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// A field projection made earlier: its Q and K are kept, the meteorology is new.
void recalculation(Road& r, FieldReleaseType release_type, const test::FieldMeteorology& met) {
  test::setMeteorology(r.common, met);
  test::setFieldStart(r.common);
  r.common.field_release_type = release_type;
  r.common.air_sample_flag = AirSampleFlag::FromAirSample;
  r.common.kept.field_source_strength = 2.641E-4f;
  r.common.kept.field_dose_factor = 530000.0f;
  r.common.whole_body_rates_mrem_h = {9, 9, 9, 9, 9};
  r.platform.locate(5, 5);
  r.platform.write("the last screen", true);
}

TEST(FieldStart, RecalculationRecomputesTheRatesWithoutAScreen) {
  struct Case {
    FieldReleaseType type;
    test::FieldMeteorology met;
    bool elevated;
  } cases[] = {
      {FieldReleaseType::Ground, {.ground_class = 'F', .ground_wind_mph = 3.0f}, false},
      {FieldReleaseType::Ground, {.ground_class = 'A', .ground_wind_mph = 25.0f}, false},
      {FieldReleaseType::Elevated, {.elevated_class = 'B', .elevated_wind_mph = 7.0f}, true},
      {FieldReleaseType::Elevated, {.elevated_class = 'G', .elevated_wind_mph = 2.0f}, true},
  };
  for (const auto& c : cases) {
    Road r;
    recalculation(r, c.type, c.met);
    // TX_FIELD alone, so that the screen it hands over stays to be seen.
    ProgramTable field_only;
    field_only.add("TX_FIELD", makeFieldProgram);
    const RunResult result = runSystem(field_only, r.common, r.platform, "TX_FIELD");
    EXPECT_EQ(result.started, (std::vector<std::string>{"TX_FIELD", "TX_PROJ"})) << c.type;
    EXPECT_EQ(r.platform.keysRead(), 0) << c.type;
    EXPECT_EQ(r.text(5, 5, 15), "the last screen") << c.type;
    const int row = (c.elevated ? c.met.elevated_class : c.met.ground_class) - 'A';
    const auto& table = c.elevated ? r.common.elevated_table : r.common.ground_table;
    const float wind = c.elevated ? r.common.elevated_wind_m_s : r.common.ground_wind_m_s;
    for (int i = 0; i < kDistances; ++i) {
      EXPECT_EQ(r.common.whole_body_rates_mrem_h[i], table[row][i] / wind * 2.641E-4f * 530000.0f)
          << c.type << " " << i;
    }
    // Nothing else of the field result changes.
    EXPECT_EQ(r.common.field_release_type, c.type);
    EXPECT_EQ(r.common.air_sample_flag, AirSampleFlag::FromAirSample);
  }
}

TEST(FieldStart, OtherReleaseTypesShowTheMethodMenu) {
  for (FieldReleaseType type :
       {FieldReleaseType::NewMeasurement, FieldReleaseType::ChooseAgain, FieldReleaseType::Unset}) {
    Road r;
    test::setMeteorology(r.common);
    test::setFieldStart(r.common);
    r.common.field_release_type = type;
    r.run("TX_FIELD");
    EXPECT_EQ(r.text(6, 15, 55), "Choose one of the following Offsite Monitoring methods.") << type;
    EXPECT_EQ(r.started.size(), 1u) << type;
  }
}

TEST(FieldStart, RecalculationWithACalmWindIsAnInvalidCalculation) {
  Road r;
  recalculation(r, FieldReleaseType::Elevated, {.elevated_wind_mph = 0.0f});
  std::string message;
  r.platform.wait(1).keys(" ");
  r.platform.armTimer(0.5, [&] { message = r.text(18, 15, 50); });
  r.run("TX_FIELD");
  EXPECT_EQ(message, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.started, std::vector<std::string>{"TX_FIELD"});
}

TEST(FieldStart, RecalculationHandsOverByTheDriveCode) {
  for (const auto& [code, started] : {std::pair{"1", "TX_PROJ"}, {"2", "B:TX_PROJ"}}) {
    Road r;
    recalculation(r, FieldReleaseType::Ground, {});
    r.common.drive_code = code;
    r.platform.drive_b = r.platform.drive_a;
    r.run("TX_FIELD");
    ASSERT_GE(r.started.size(), 2u) << code;
    EXPECT_EQ(r.started[1], started) << code;
  }
}

}  // namespace
}  // namespace tx
