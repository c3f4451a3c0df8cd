// The field monitoring road through TX_PROJ: method "3" there, a measurement in TX_FIELD,
// TX_PROJ's field-data results; and a recalculation with new meteorology that goes through
// TX_FIELD again without a question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basic_number.h"
#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// TX_PROJ on the first pass: its introduction, "N" at the design-basis question, "3" at the
// method menu.
void fieldMonitoring(Road& r) {
  test::setMeteorology(r.common);
  r.common.drive_code = "3";
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  r.common.pass_flag = PassFlag::FirstPass;
  r.common.back_from_help = BackFromHelp::Ordinary;
  r.platform.keys(" N3");
}

void typeLines(Road& r, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    r.platform.line(l);
  }
}

// The result table of TX_PROJ for field data: the whole-body rates as TX_FIELD left them,
// doses over the duration, and no radioiodine information.
void expectFieldResults(const Road& r, float duration_h) {
  for (int i = 0; i < kDistances; ++i) {
    const int row = 8 + 2 * i;
    const float rate = r.common.whole_body_rates_mrem_h[i];
    EXPECT_EQ(r.text(row, 14, 9), usingNumber("##.##^^^^", rate)) << i;
    EXPECT_EQ(r.text(row, 26, 9), usingNumber("##.##^^^^", rate * duration_h)) << i;
    EXPECT_EQ(r.text(row, 47, 9), " 0.00E+00") << i;
    EXPECT_EQ(r.text(row, 59, 9), " 0.00E+00") << i;
    EXPECT_EQ(r.text(row, 71, 4), "> 99") << i;
  }
}

TEST(FieldProjectionRoad, AirSampleAsAnElevatedRelease) {
  Road r;
  fieldMonitoring(r);
  r.platform.keys("1");
  typeLines(r, {"1000", "25", "1", ".5", "2"});
  r.platform.keys("1 ");
  r.run("TX_PROJ");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_FIELD", "TX_PROJ"}));
  EXPECT_EQ(r.text(3, 9, 61), "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA");
  expectFieldResults(r, 2.0f);
  const float q = r.common.kept.field_source_strength;
  EXPECT_EQ(r.common.whole_body_rates_mrem_h[1],
            r.common.elevated_table[3][1] / r.common.elevated_wind_m_s * q * 530000.0f);
  EXPECT_EQ(r.text(19, 40, 27), "Stack Flow Rate (cfm):  N/A");
}

TEST(FieldProjectionRoad, AreaSurveyAsAGroundRelease) {
  Road r;
  fieldMonitoring(r);
  r.platform.keys("2");
  typeLines(r, {"2", "500", "3"});
  r.platform.keys("Y").line("4").keys("2 ");
  r.run("TX_PROJ");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_FIELD", "TX_PROJ"}));
  EXPECT_EQ(r.text(3, 10, 59), "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA");
  expectFieldResults(r, 4.0f);
  // 2 miles is distance class 3; class D 2.0E-5; 2.5 hours after shutdown K = 430000.
  const float q = 500.0f * r.common.ground_wind_m_s / (2.0E-5f * 430000.0f);
  EXPECT_EQ(r.common.kept.field_source_strength, q);
  EXPECT_EQ(r.common.whole_body_rates_mrem_h[0],
            r.common.ground_table[3][0] / r.common.ground_wind_m_s * q * 430000.0f);
  EXPECT_EQ(r.text(18, 40, 26), "Release Duration (hrs): 4 ");
}

// After a field projection: "R", the recalculation menu's "2" with new winds and classes,
// and TX_PROJ starts TX_FIELD, which recomputes from the kept source and asks nothing.
TEST(FieldProjectionRoad, RecalculationWithNewMeteorologyGoesThroughFieldWithoutAQuestion) {
  Road r;
  fieldMonitoring(r);
  r.platform.keys("1");
  typeLines(r, {"1000", "25", "1", ".5", "2"});
  r.platform.keys("1 ");    // elevated, then the field result's wait
  r.platform.keys(" NNR");  // TX_PROJ: results, no off-centerline, no plume, recalculate
  r.platform.keys("2");     // TX_METEO: same source strength, new meteorology
  typeLines(r, {"90", "90", "20", "5"});
  r.platform.keys("1ENFY");  // title selection: elevated E, ground F; the summary is right
  r.run("TX_PROJ");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_FIELD", "TX_PROJ", "TX_METEO",
                                                 "TX_PROJ", "TX_FIELD", "TX_PROJ"}));
  EXPECT_EQ(r.platform.keysRead(), 42);  // every key of the script, and no other read
  EXPECT_EQ(r.text(3, 9, 61), "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA");
  const float q = r.common.kept.field_source_strength;
  EXPECT_EQ(r.common.kept.field_dose_factor, 530000.0f);
  for (int i = 0; i < kDistances; ++i) {
    EXPECT_EQ(r.common.whole_body_rates_mrem_h[i],
              r.common.elevated_table[4][i] / (20.0f * 0.447f) * q * 530000.0f)
        << i;
  }
  expectFieldResults(r, 2.0f);
  EXPECT_EQ(r.text(20, 40, 38), "Stability Class:     E/SLIGHTLY STABLE");
}

}  // namespace
}  // namespace tx
