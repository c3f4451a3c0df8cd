// TX_FIELD by general area survey: distance, the dose rate that must exceed 1, the time
// after shutdown, the duration question, the result screen and the source strength by
// distance class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// Starts TX_FIELD as TX_PROJ's method menu does, then "2" and the typed lines.
void areaSurvey(Road& r, const std::vector<std::string>& lines) {
  // Tests that need another wind or printer flag set it after this helper, so that these defaults
  // cannot overwrite it.
  test::setMeteorology(r.common);
  test::setFieldStart(r.common);
  r.platform.keys("2");
  for (const auto& l : lines) {
    r.platform.line(l);
  }
}

// Compared character by character; its 46 columns are the width read and checked for blanks below.
const char* const kDoseRateMessage = "THIS MUST MUST BE > 1.  USE `500' FOR TESTING.";

TEST(FieldAreaSurvey, ResultScreenAndCommonBlock) {
  Road r;
  // 1.5 miles, 500 mRem/hr and choice 3 of the time menu, which gives the dose factor 430000.
  areaSurvey(r, {"1.5", "500", "3"});
  r.platform.keys("Y").line("1.5");
  r.run("TX_FIELD");
  EXPECT_EQ(r.screen(), test::goldenScreen("area_survey_result.txt"));
  EXPECT_EQ(r.common.area_survey_flag, AreaSurveyFlag::FromAreaSurvey);
  EXPECT_EQ(r.common.air_sample_flag, AirSampleFlag::NotFromAirSample);
  EXPECT_EQ(r.common.release_duration_h, 1.5f);
  EXPECT_EQ(r.common.kept.field_dose_factor, 430000.0f);
  // 1.5 miles is distance class 2: class D 4.0E-5.
  EXPECT_EQ(r.common.kept.field_source_strength,
            500.0f * r.common.ground_wind_m_s / (4.0E-5f * 430000.0f));
  // The format puts two digits before the point, so 12.99E+01 is 129.9.
  EXPECT_EQ(r.text(13, 50, 12), " 12.99E+01  ");
}

// The source strength shows which distance class the team's distance falls in.
TEST(FieldAreaSurvey, DistanceClassBoundsPickTheTableValue) {
  // A bound belongs to the nearer class: 0.5 still takes 1.6E-4 while 0.505 takes 7.0E-5, and 1
  // still takes 7.0E-5 while 1.05 takes 4.0E-5.
  struct Case {
    const char* miles;
    float table_value;  // class D
  } cases[] = {
      {"0", 1.6E-4f},    {"0.5", 1.6E-4f}, {"0.505", 7.0E-5f}, {"1", 7.0E-5f},
      {"1.05", 4.0E-5f}, {"5.7", 4.8E-6f}, {"5.8", 2.8E-6f},   {"10", 2.8E-6f},
  };
  for (const auto& c : cases) {
    Road r;
    areaSurvey(r, {c.miles, "500", "1"});
    r.platform.keys("N");
    r.run("TX_FIELD");
    // With the dose rate, wind and dose factor fixed, the table value alone moves the result:
    // 1.6E-4 gives about 5.9 times the wind, 7.0E-5 about 13.5 times.
    EXPECT_EQ(r.common.kept.field_source_strength,
              500.0f * r.common.ground_wind_m_s / (c.table_value * 530000.0f))
        << c.miles;
  }
}

TEST(FieldAreaSurvey, DoseRateMustExceedOne) {
  Road r;
  // The second "1" is the dose rate: the limit itself is refused, since the rate must be greater
  // than 1.
  areaSurvey(r, {"1", "1"});
  std::string during;
  r.platform.armTimer(0.5, [&] { during = r.text(18, 20, 46); });
  r.run("TX_FIELD");
  EXPECT_EQ(during, kDoseRateMessage);
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.platform.nowMicros(), 250000 + 11231 * 100);
  // The whole message goes, and the refused value with it.
  EXPECT_EQ(r.text(18, 20, 46), std::string(46, ' '));
  EXPECT_EQ(r.text(12, 38, 14), " (In mRem/hr.)");
  EXPECT_EQ(r.text(15, 38, 11), "DOSE RATE  ");

  for (const char* refused : {"0", "-500", "1"}) {
    Road again;
    // The accepted 1.01 follows the refused value, so a single beep shows that 1.01 passed. It
    // appears as 10.10E-01 on the result screen.
    areaSurvey(again, {"1", refused, "1.01", "1"});
    again.platform.keys("N");
    again.run("TX_FIELD");
    EXPECT_EQ(again.platform.beeps(), 1) << refused;
    EXPECT_EQ(again.text(11, 50, 10), " 10.10E-01") << refused;
  }
}

TEST(FieldAreaSurvey, DistanceOutsideZeroToTenIsRefused) {
  Road r;
  // Just past the upper limit; 10 itself is accepted in the distance class test above.
  areaSurvey(r, {"10.01"});
  r.run("TX_FIELD");
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.platform.nowMicros(), 250000 + 9700 * 100);
  EXPECT_EQ(r.text(18, 20, 38), std::string(38, ' '));
  EXPECT_EQ(r.text(15, 30, 16), "  DISTANCE      ");
}

TEST(FieldAreaSurvey, DurationQuestion) {
  struct Case {
    const char* keys;
    std::vector<std::string> typed;
    int beeps;
    // The sum over all refusals of the case, not the pause of one: two refusals at 12000 make
    // 24000, or 500000 + 2400000 microseconds with the beeps.
    std::int64_t pauses;
    float duration_h;
  } cases[] = {
      {"N", {}, 0, 0, 2.0f},
      {"yN", {}, 1, 12000, 2.0f},  // lower case is a wrong key
      {"Y", {"10"}, 0, 0, 10.0f},
      {"Y", {"0"}, 0, 0, 0.0f},
      {"Y", {"10.5", "4"}, 1, 12000, 4.0f},
      {"5Y", {"-1", "3"}, 2, 24000, 3.0f},
  };
  for (const auto& c : cases) {
    Road r;
    areaSurvey(r, {"1", "500", "1"});
    // The Y/N keys go into the script ahead of the typed durations, because the question comes
    // before the entry. In "5Y" with "-1" the question refuses once and the entry once.
    r.platform.keys(c.keys);
    for (const auto& l : c.typed) {
      r.platform.line(l);
    }
    r.run("TX_FIELD");
    EXPECT_EQ(r.platform.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(r.platform.nowMicros(), c.beeps * 250000 + c.pauses * 100) << c.keys;
    EXPECT_EQ(r.common.release_duration_h, c.duration_h) << c.keys;
    EXPECT_EQ(r.text(4, 21, 41), "FIELD MONITORING GENERAL AREA SURVEY DATA") << c.keys;
  }
}

TEST(FieldAreaSurvey, RefusedDurationIsErasedWithTheMessage) {
  Road r;
  areaSurvey(r, {"1", "500", "1"});
  // A wrong key at the Y/N question clears 28 columns; a duration out of range, below, clears 38
  // on the same row.
  r.platform.keys("x");
  r.run("TX_FIELD");
  EXPECT_EQ(r.text(19, 26, 28), std::string(28, ' '));
  EXPECT_EQ(r.text(12, 34, 9), "   (Y/N) ");

  Road typed;
  areaSurvey(typed, {"1", "500", "1"});
  typed.platform.keys("Y").line("11");
  typed.run("TX_FIELD");
  EXPECT_EQ(typed.text(19, 26, 38), std::string(38, ' '));
  EXPECT_EQ(typed.text(16, 24, 22), "           DURATION   ");
}

TEST(FieldAreaSurvey, ReleaseTypeThenWaitThenScreenCopy) {
  Road r;
  areaSurvey(r, {"1", "500", "1"});
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  // "N" declines the duration entry, "x" is refused at the release type, "2" selects ground, and
  // the space ends the wait.
  r.platform.keys("N").keys("x2").keys(" ");
  r.run("TX_FIELD");
  EXPECT_EQ(r.platform.beeps(), 1);
  EXPECT_EQ(r.common.field_release_type, FieldReleaseType::Ground);
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "TX_PROJ");
  const std::string& printed = r.platform.printed;
  // 25 rows of 80 characters with CR and LF make 2050 bytes, and the form feed is one more. Row r,
  // column c therefore starts at (r - 1) * 82 + c - 1.
  ASSERT_EQ(printed.size(), 25u * 82 + 1);
  EXPECT_EQ(printed.back(), '\f');
  EXPECT_EQ(printed.substr(21 * 82 + 19, 39), std::string(39, ' '));  // row 22 from col 20
  EXPECT_EQ(printed.substr(20 * 82 + 28, 13), "  INPUT TYPE ");
  EXPECT_EQ(printed.substr(3 * 82 + 20, 41), "FIELD MONITORING GENERAL AREA SURVEY DATA");
}

TEST(FieldAreaSurvey, WaitLineStaysWithoutAPrinter) {
  Road r;
  areaSurvey(r, {"1", "500", "1"});
  // No key follows the release type, so the run stops at the wait line and leaves it on the
  // screen.
  r.platform.keys("N1");
  r.run("TX_FIELD");
  EXPECT_EQ(r.text(22, 20, 39), "  ***   PRESS ANY KEY TO CONTINUE   ***");
  EXPECT_EQ(r.platform.printed, "");
}

TEST(FieldAreaSurvey, CalmGroundWindIsAnInvalidCalculation) {
  Road r;
  areaSurvey(r, {"1", "500", "1"});
  // A wind of 0 would make the source strength 500 * 0 / (table value * dose factor) = 0, a zero
  // release from a real reading.
  r.common.ground_wind_m_s = 0.0f;
  std::string message;
  // The key is held back until after the 0.5 timer, so the fault screen is read before the key
  // dismisses it.
  r.platform.wait(1).keys(" ");
  r.platform.armTimer(0.5, [&] { message = r.text(18, 15, 50); });
  r.run("TX_FIELD");
  EXPECT_EQ(message, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.");
  EXPECT_TRUE(r.ended);
}

}  // namespace
}  // namespace tx
