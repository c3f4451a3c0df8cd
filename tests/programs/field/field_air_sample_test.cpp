// TX_FIELD by air sample: the method menu, the entries with their refusals (the refused
// value stays on the screen), the time-after-shutdown menu, the result screen, the
// release-type question, the screen copy and the hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// Starts TX_FIELD as TX_PROJ's method menu does, then "1" and the typed lines.
void airSample(Road& r, const std::vector<std::string>& lines) {
  test::setMeteorology(r.common);
  test::setFieldStart(r.common);
  r.platform.keys("1");
  for (const auto& l : lines) {
    r.platform.line(l);
  }
}

const std::vector<std::string> kSample = {"1000", "25", "1", ".5", "2"};

TEST(FieldAirSample, ResultScreenOfAThousandCounts) {
  Road r;
  airSample(r, kSample);
  r.run("TX_FIELD");
  EXPECT_EQ(r.screen(), test::goldenScreen("air_sample_result.txt"));
  EXPECT_EQ(r.text(9, 50, 12), " 30.00E-10  ");
  EXPECT_EQ(r.text(11, 50, 10), " 50.10E-04");
  EXPECT_EQ(r.text(12, 50, 10), " 20.04E-01");
  EXPECT_EQ(r.text(14, 50, 10), " 10.02E-06");
  EXPECT_EQ(r.common.air_sample_flag, AirSampleFlag::FromAirSample);
  EXPECT_EQ(r.common.area_survey_flag, AreaSurveyFlag::NotFromAreaSurvey);
  EXPECT_EQ(r.common.release_duration_h, 2.0f);
  EXPECT_EQ(r.common.kept.field_dose_factor, 530000.0f);
  // Q = (W × ground wind) ÷ (table[D][0] × K), W = 1000 × 7.5E-11 ÷ 25 × 1.67E6.
  const float w = 1000.0f * 7.5E-11f / 25.0f * 1.67E6f;
  EXPECT_EQ(r.common.kept.field_source_strength,
            w * r.common.ground_wind_m_s / (1.6E-4f * 530000.0f));
}

TEST(FieldAirSample, ReleaseTypeStoresTheRatesOfThatHeightAndStartsProj) {
  struct Case {
    const char* type;
    bool elevated;
  } cases[] = {{"1", true}, {"2", false}};
  for (const auto& c : cases) {
    Road r;
    airSample(r, kSample);
    r.platform.keys(c.type).keys(" ");
    r.run("TX_FIELD");
    ASSERT_GE(r.started.size(), 2u) << c.type;
    EXPECT_EQ(r.started[1], "TX_PROJ");
    EXPECT_EQ(flagText(r.common.field_release_type), c.type);
    const float q = r.common.kept.field_source_strength;
    const auto& table = c.elevated ? r.common.elevated_table : r.common.ground_table;
    const float wind = c.elevated ? r.common.elevated_wind_m_s : r.common.ground_wind_m_s;
    for (int i = 0; i < kDistances; ++i) {
      EXPECT_EQ(r.common.whole_body_rates_mrem_h[i], table[3][i] / wind * q * 530000.0f)
          << c.type << " " << i;
    }
  }
}

TEST(FieldAirSample, AWrongReleaseTypeIsRefusedAndThePromptWrittenAgain) {
  Road r;
  airSample(r, kSample);
  std::string during;
  r.platform.armTimer(0.5, [&] { during = r.text(23, 27, 26); });
  r.platform.keys("3");
  r.run("TX_FIELD");
  EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN");
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.text(23, 27, 29), std::string(29, ' '));
  EXPECT_EQ(r.text(20, 50, 13), "  INPUT TYPE ");
  EXPECT_EQ(r.common.field_release_type, FieldReleaseType::NewMeasurement);
}

// A refused value goes from the screen whole, with the message.
TEST(FieldAirSample, EntriesOutsideTheirRangesAreRefused) {
  struct Case {
    std::vector<std::string> lines;  // after "1" at the method menu
    int message_row, message_col, erased;
    std::int64_t pause;
    int value_row, value_col;
    const char* value;  // refused, erased
  } cases[] = {
      {{"0"}, 17, 24, 36, 9341, 14, 45, "0"},
      {{"-5"}, 17, 24, 36, 9341, 14, 45, "-5"},
      {{"1E21"}, 17, 24, 36, 9341, 14, 45, "1E21"},
      {{"1000", "50.1"}, 19, 20, 38, 9700, 12, 46, "50.1"},
      {{"1000", "-1"}, 19, 20, 38, 9700, 12, 46, "-1"},
      {{"1000", "25", "1", "10.5"}, 18, 20, 38, 9700, 15, 45, "10.5"},
  };
  for (const auto& c : cases) {
    Road r;
    airSample(r, c.lines);
    r.run("TX_FIELD");
    const std::string where = c.lines.back();
    EXPECT_EQ(r.platform.beeps(), 1) << where;
    EXPECT_EQ(r.platform.nowMicros(), 250000 + c.pause * 100) << where;
    EXPECT_EQ(r.text(c.message_row, c.message_col, c.erased), std::string(c.erased, ' ')) << where;
    const int width = static_cast<int>(std::string(c.value).size());
    EXPECT_EQ(r.text(c.value_row, c.value_col, width), std::string(width, ' ')) << where;
  }
}

TEST(FieldAirSample, BoundsOfCountsEfficiencyAndDistanceAreAccepted) {
  Road r;
  airSample(r, {"0", "1E20", "50", "1", "10", "2"});
  r.run("TX_FIELD");
  EXPECT_EQ(r.platform.beeps(), 1);  // for the 0 only
  EXPECT_EQ(r.text(5, 50, 10), " 1E+20    ");
  EXPECT_EQ(r.text(6, 50, 4), " 50 ");
  EXPECT_EQ(r.text(8, 50, 4), " 10 ");
  EXPECT_EQ(r.text(3, 23, 32), "FIELD MONITORING AIR SAMPLE DATA");
}

TEST(FieldAirSample, RefusedCountsMessageStandsDuringThePause) {
  Road r;
  airSample(r, {"0"});
  std::string during;
  r.platform.armTimer(0.5, [&] { during = r.text(17, 24, 35); });
  r.run("TX_FIELD");
  EXPECT_EQ(during, "INPUT DATA EXCEEDS RANGE, TRY AGAIN");
}

// The handler's screen for a calculation fault, then a key, and the program ends.
void expectInvalidCalculation(Road& r, const std::string& where) {
  std::string message, restart;
  r.platform.wait(1).keys(" ");
  r.platform.armTimer(0.5, [&] {
    message = r.text(18, 15, 50);
    restart = r.text(21, 23, 29);
  });
  r.run("TX_FIELD");
  EXPECT_EQ(message, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.") << where;
  EXPECT_EQ(restart, "R E S T A R T   P R O G R A M") << where;
  EXPECT_TRUE(r.ended) << where;
  EXPECT_EQ(r.started, std::vector<std::string>{"TX_FIELD"}) << where;
}

// An efficiency of 0 passes the range check and makes the air concentration a division by
// zero. A calm ground wind would back-calculate Q = 0 and project zero doses from a real
// reading, so it is the same fault.
TEST(FieldAirSample, ZeroEfficiencyOrCalmGroundWindEndsTheProgram) {
  Road zero_efficiency;
  airSample(zero_efficiency, {"1000", "0"});
  expectInvalidCalculation(zero_efficiency, "efficiency 0");
  EXPECT_EQ(zero_efficiency.common.air_sample_flag, AirSampleFlag::NotFromAirSample);

  Road calm;
  airSample(calm, kSample);
  calm.common.ground_wind_m_s = 0.0f;
  expectInvalidCalculation(calm, "calm");
  EXPECT_EQ(calm.common.kept.field_source_strength, 0.0f);
}

TEST(FieldAirSample, TimeAfterShutdownTakesOnlyOneToSevenTyped) {
  struct Case {
    std::vector<std::string> typed;
    int refusals;
    float k;
  } cases[] = {
      {{"8", "7"}, 1, 120000.0f},
      {{"", "2"}, 1, 500000.0f},
      {{"0", " 3", "3.0", "3"}, 3, 430000.0f},
      {{"6"}, 0, 230000.0f},
      {{"4"}, 0, 370000.0f},
      {{"5"}, 0, 310000.0f},
  };
  for (const auto& c : cases) {
    Road r;
    std::vector<std::string> lines = {"1000", "25"};
    lines.insert(lines.end(), c.typed.begin(), c.typed.end());
    airSample(r, lines);
    r.run("TX_FIELD");
    EXPECT_EQ(r.platform.beeps(), c.refusals) << c.typed.back();
    EXPECT_EQ(r.platform.nowMicros(), c.refusals * (250000 + 11342 * 100)) << c.typed.back();
    EXPECT_EQ(r.common.kept.field_dose_factor, c.k) << c.typed.back();
    EXPECT_EQ(r.text(10, 13, 19), "What is the Field M") << c.typed.back();
  }
}

TEST(FieldAirSample, TimeMenuRefusalErasesTheMessageAndKeepsTheMenu) {
  Road r;
  airSample(r, {"1000", "25", "8"});
  r.run("TX_FIELD");
  EXPECT_EQ(r.text(20, 27, 27), std::string(27, ' '));
  EXPECT_EQ(r.text(17, 32, 19), std::string(19, '-'));
  EXPECT_EQ(r.text(18, 25, 19), "           CHOICE  ");  // the refused choice goes
}

TEST(FieldAirSample, MethodMenuRefusesOtherKeys) {
  Road r;
  test::setMeteorology(r.common);
  test::setFieldStart(r.common);
  r.common.air_sample_flag = AirSampleFlag::FromAirSample;
  r.common.area_survey_flag = AreaSurveyFlag::FromAreaSurvey;
  r.platform.keys("3a");
  r.run("TX_FIELD");
  EXPECT_EQ(r.platform.beeps(), 2);
  EXPECT_EQ(r.platform.nowMicros(), 2 * (250000 + 9700 * 100));
  EXPECT_EQ(r.text(19, 29, 27), std::string(27, ' '));
  EXPECT_EQ(r.text(14, 30, 19), "        SELECTION ?");
  // The menu resets the field flags before anything is chosen.
  EXPECT_EQ(r.common.air_sample_flag, AirSampleFlag::NotFromAirSample);
  EXPECT_EQ(r.common.area_survey_flag, AreaSurveyFlag::NotFromAreaSurvey);
}

// With a printer the wait line is blanked, the screen copied as it stands and a form feed
// sent; without one nothing is printed and the wait line stays.
TEST(FieldAirSample, ScreenCopyGoesToThePrinterWithAFormFeed) {
  Road r;
  airSample(r, kSample);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  std::string copy;
  r.platform.keys("2").keys(" ");
  r.run("TX_FIELD");
  ASSERT_GE(r.started.size(), 2u);
  const std::string& printed = r.platform.printed;
  ASSERT_EQ(printed.size(), 25u * 82 + 1);
  EXPECT_EQ(printed.back(), '\f');
  EXPECT_EQ(printed.substr(22 * 82 + 22, 35), std::string(35, ' '));  // row 23 from col 23
  EXPECT_EQ(printed.substr(2 * 82 + 22, 32), "FIELD MONITORING AIR SAMPLE DATA");
  EXPECT_EQ(printed.substr(80, 2), "\r\n");

  Road quiet;
  airSample(quiet, kSample);
  quiet.platform.keys("2");
  quiet.run("TX_FIELD");
  EXPECT_EQ(quiet.platform.printed, "");
  EXPECT_EQ(quiet.text(23, 23, 35), "***  PRESS ANY KEY TO CONTINUE  ***");
}

TEST(FieldAirSample, HandsOverToProjFromDriveBWithTwoFloppies) {
  Road r;
  airSample(r, kSample);
  r.common.drive_code = "2";
  r.platform.drive_b = r.platform.drive_a;
  r.platform.keys("1 ");
  r.run("TX_FIELD");
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "B:TX_PROJ");
}

}  // namespace
}  // namespace tx
