// The design-basis road: "Y" at TX_PROJ's design-basis question, an accident in TX_BASIS,
// and TX_PROJ showing its results at once with the accident's release data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basic_number.h"
#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// TX_PROJ on the first pass after TX_METEO: its introduction (space bar), then "Y".
void designBasis(Road& r, const std::string& accident_keys) {
  test::setMeteorology(r.common, {.ground_class = 'F',
                                  .elevated_class = 'D',
                                  .ground_wind_mph = 3.0f,
                                  .elevated_wind_mph = 10.0f});
  r.common.ground_sector = "ENE";
  r.common.elevated_sector = "E";
  r.common.drive_code = "3";
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  r.common.pass_flag = PassFlag::FirstPass;
  r.common.back_from_help = BackFromHelp::Ordinary;
  r.platform.keys(" Y").keys(accident_keys).keys(" ");
  r.run("TX_PROJ");
}

TEST(BasisProjectionRoad, ResultsFollowAtOnceWithTheAccidentsReleaseData) {
  struct Case {
    const char* keys;
    bool ground;
    float whole_body_source_term;
    float thyroid_source_term;
    const char* duration;
  } cases[] = {
      {"B5", true, 721.331543f, 49324.3867f, ".003"},
      {"P4", true, 721.331543f, 49324.3867f, "2"},
      // Ground data set, ground dispersion: at 0.3 mile class D would otherwise be 9.10E-12.
      {"P3", true, 1.1129818f, 76.3941727f, "2"},
      {"B4", true, 1.1129818f, 76.3941727f, "2"},
      {"P1", false, 2645.16504f, 181386.875f, "2"},
      {"B3", false, 1.11477506f, 73.5654526f, "2"},
  };
  for (const auto& c : cases) {
    Road r;
    designBasis(r, c.keys);
    EXPECT_EQ(r.started, (std::vector<std::string>{"TX_PROJ", "TX_BASIS", "TX_PROJ"})) << c.keys;
    // No duration question: the results stand on the screen.
    const std::string title =
        c.ground ? "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"
                 : "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS";
    EXPECT_EQ(r.text(3, 6, static_cast<int>(title.size())), title) << c.keys;
    const auto& table = c.ground ? r.common.ground_table : r.common.elevated_table;
    const int row = c.ground ? 5 : 3;  // F on the ground, D aloft
    const float wind = c.ground ? r.common.ground_wind_m_s : r.common.elevated_wind_m_s;
    for (int i = 0; i < kDistances; ++i) {
      const float dispersion = table[row][i] / wind;
      EXPECT_EQ(r.text(8 + 2 * i, 14, 9),
                usingNumber("##.##^^^^", dispersion * c.whole_body_source_term))
          << c.keys << " " << i;
      EXPECT_EQ(r.text(8 + 2 * i, 47, 9),
                usingNumber("##.##^^^^", dispersion * c.thyroid_source_term))
          << c.keys << " " << i;
    }
    EXPECT_EQ(r.text(18, 40, 23 + static_cast<int>(std::string(c.duration).size()) + 1),
              "Release Duration (hrs): " + std::string(c.duration))
        << c.keys;
    EXPECT_EQ(r.text(20, 8, 26),
              c.ground ? "Affected Sector:       ENE" : "Affected Sector:       E  ")
        << c.keys;
    EXPECT_EQ(r.text(21, 8, 26),
              c.ground ? "Wind Speed (mph):      3  " : "Wind Speed (mph):      10 ")
        << c.keys;
  }
}

}  // namespace
}  // namespace tx
