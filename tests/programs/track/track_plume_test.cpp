// The pure parts of the plume display: the start time, the display time, the placement and
// clipping of the plume, the touch-down mark and the choice of display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "programs/track/display_choice.h"
#include "programs/track/display_clock.h"
#include "programs/track/plume.h"
#include "programs/track/start_time.h"

namespace tx {
namespace {

// The hour and the minutes are read separately, each as a leading number, which is why "9:" still
// gives 9 while ":5" gives 0. Text with no number counts as zero and is not refused, so "14:5" is
// expected as 14.0. Nothing limits the hour to 23: "930" is expected as 93 + 30/60 = 93.5.
TEST(TrackStartTime, FirstTwoAndLastTwoCharacters) {
  struct Case {
    const char* text;
    float hours;
  };
  for (const Case& c : {
           Case{"14:00", 14.0f}, Case{"14:30", 14.5f}, Case{"9:45", 9.75f},  // "9:" gives 9
           Case{"14:5", 14.0f},                                              // ":5" gives no number
           Case{"930", 93.5f},  // "93" hours and "30" minutes
           Case{"", 0.0f}, Case{"ab:cd", 0.0f},
           Case{"5", 5.0f + 5.0f / 60.0f},  // one character is both the hour and the minutes
       }) {
    EXPECT_FLOAT_EQ(startTimeHours(c.text), c.hours) << c.text;
  }
  // The hour is rounded: ".9" of ".9:00" gives 1.
  EXPECT_FLOAT_EQ(startTimeHours(".9:00"), 1.0f);
}

TEST(TrackStartTime, StartMoreThanTwelveHoursFromTheClockIsOnTheDayBeforeOrAfter) {
  EXPECT_FLOAT_EQ(startOnClockDay(23.5f, 0.5f), -0.5f);   // an hour ago
  EXPECT_FLOAT_EQ(startOnClockDay(16.0f, 15.0f), 16.0f);  // an hour ahead stands
  EXPECT_FLOAT_EQ(startOnClockDay(14.0f, 15.0f), 14.0f);
  EXPECT_FLOAT_EQ(startOnClockDay(22.0f, 10.0f), 22.0f);  // exactly 12 hours ahead stands
  EXPECT_FLOAT_EQ(startOnClockDay(22.5f, 10.0f), -1.5f);
  EXPECT_FLOAT_EQ(startOnClockDay(0.5f, 23.5f), 24.5f);   // the next day: an hour ahead
  EXPECT_FLOAT_EQ(startOnClockDay(10.0f, 22.0f), 10.0f);  // exactly 12 hours ago stands
  EXPECT_FLOAT_EQ(startOnClockDay(9.5f, 22.0f), 33.5f);
  // Seconds are dropped, not rounded in: with them 15:30:59 would be about 15.516.
  EXPECT_FLOAT_EQ(clockHours("15:30:59"), 15.5f);
}

// The hour counts on past 23 so that the hours since a start keep growing over midnight. Wrapping
// to 0 would make the elapsed time jump back by 24 hours.
TEST(TrackDisplayClock, FiveMinutesPerStepWithoutWrappingTheHour) {
  DisplayClock at_58(15, 58);
  // 58 + 5 = 63 minutes, so the hour goes up by one and the 3 left over are kept.
  at_58.advanceFiveMinutes();
  EXPECT_EQ(at_58.hour(), 16);
  EXPECT_EQ(at_58.minute(), 3);

  DisplayClock late(23, 50);
  // Four steps add 20 minutes to 23:50, which gives 24:10 and not 0:10.
  for (int i = 0; i < 4; ++i) {
    late.advanceFiveMinutes();
  }
  EXPECT_EQ(late.hour(), 24);
  EXPECT_EQ(late.minute(), 10);
  for (int i = 0; i < 12; ++i) {
    late.advanceFiveMinutes();
  }
  EXPECT_EQ(late.hour(), 25);
  EXPECT_FLOAT_EQ(late.hours(), 25.0f + 10.0f / 60.0f);

  // Twelve steps land on exactly 60 minutes, the edge of the carry: it must read 16:00, not 15:60.
  DisplayClock at_0(15, 0);
  for (int i = 0; i < 12; ++i) {
    at_0.advanceFiveMinutes();
  }
  EXPECT_EQ(at_0.hour(), 16);
  EXPECT_EQ(at_0.minute(), 0);
}

// The numbers fix the scale at 8 columns for each mph times hour: 1 h at 4 mph gives 32 dots. At
// 17:00 the release has been over for 1 h, so the back stands at column 1 * 4 * 8 = 32, without
// the 2 of the source column added. The 64 dots of the full release would pass the edge, so 79 -
// 32 + 1 = 48 remain.
TEST(TrackPlume, TheWorkedExample) {
  // Start 14:00, release of 2 hours, wind 4 mph.
  EXPECT_EQ(placePlume(15.0f, 14.0f, 2.0f, 4.0f), (PlumeSpan{2, 32}));   // columns 2 to 33
  EXPECT_EQ(placePlume(16.0f, 14.0f, 2.0f, 4.0f), (PlumeSpan{2, 64}));   // columns 2 to 65
  EXPECT_EQ(placePlume(17.0f, 14.0f, 2.0f, 4.0f), (PlumeSpan{32, 48}));  // clipped to 79
}

TEST(TrackPlume, PlacementCases) {
  struct Case {
    const char* what;
    float now_h, start_h, duration_h, wind_mph;
    // The expected values are the back column and then the number of dots, not the last column.
    PlumeSpan span;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Several rows sit on a limit. Wind 4.75 gives 76 dots, and 2 + 76 = 78 is kept; wind 4.8 gives
  // 76.8, rounded to 77, and 2 + 77 = 79 is past 78, so the row is filled to column 79 with 78
  // dots. Wind 0.99, 10 h after the end, puts the back at 79.2, rounded to 79, where one dot fits.
  // A duration of -2 h puts the end 3 h ago, so the back is at 96, off the display.
  for (const Case& c : {
           Case{"future start as far ahead as the past one", 15.0f, 16.0f, 2.0f, 4.0f, {2, 32}},
           Case{"at the start", 16.0f, 16.0f, 2.0f, 4.0f, {2, 0}},
           Case{"zero wind", 15.0f, 14.0f, 2.0f, 0.0f, {2, 0}},
           Case{"exactly at the end: still attached", 16.0f, 14.0f, 2.0f, 4.0f, {2, 64}},
           Case{"just after the end: back stays 2", 16.05f, 14.0f, 2.0f, 4.0f, {2, 64}},
           Case{"length and back 78 stay", 16.0f, 14.0f, 2.0f, 4.75f, {2, 76}},
           Case{"length and back past 78 run to 79", 16.0f, 14.0f, 2.0f, 4.8f, {2, 78}},
           Case{"dots rounded to the nearest", 14.5f, 14.0f, 2.0f, 1.15f, {2, 5}},
           Case{"back at 79: one dot", 26.0f, 14.0f, 2.0f, 0.99f, {79, 1}},
           Case{"back past 79: nothing", 30.0f, 14.0f, 2.0f, 4.0f, {79, 0}},
           Case{"negative duration", 15.0f, 14.0f, -2.0f, 4.0f, {79, 0}},
           Case{"negative duration, negative wind", 15.0f, 14.0f, -2.0f, -4.0f, {2, 64}},
           Case{"negative wind", 15.0f, 14.0f, 2.0f, -4.0f, {2, 0}},
           Case{"huge wind", 15.0f, 14.0f, 2.0f, 1e30f, {2, 78}},
           Case{"huge wind after the end", 17.0f, 14.0f, 2.0f, 1e30f, {79, 0}},
           Case{"infinite duration", 15.0f, 14.0f, inf, 4.0f, {2, 32}},
           Case{"duration not a number", 15.0f, 14.0f, nan, 4.0f, {2, 32}},
       }) {
    const PlumeSpan s = placePlume(c.now_h, c.start_h, c.duration_h, c.wind_mph);
    EXPECT_EQ(s, c.span) << c.what << ": " << s.back_column << " " << s.dots;
    EXPECT_GE(s.back_column, 2) << c.what;
    // The last dot stands at back + dots - 1. For the empty span {79, 0} this is 78, so the same
    // check holds without a special case.
    EXPECT_LE(s.back_column + s.dots - 1, 79) << c.what;
  }
  // Whatever reaches the display, the span fits between columns 2 and 79.
  for (float odd : {nan, inf, -inf, 1e38f, -1e38f, 0.0f}) {
    // Each odd value is tried as the wind, as the duration, as the time now, and then as start,
    // duration and wind together, where infinities can also meet each other. Only the limits are
    // checked, because no particular span is expected.
    for (const auto& s : {placePlume(15, 14, 2, odd), placePlume(15, 14, odd, 4),
                          placePlume(odd, 14, 2, 4), placePlume(15, odd, odd, odd)}) {
      EXPECT_GE(s.back_column, 2) << odd;
      EXPECT_LE(s.back_column, 79) << odd;
      EXPECT_GE(s.dots, 0) << odd;
      EXPECT_LE(s.back_column + s.dots - 1, 79) << odd;
    }
  }
}

TEST(TrackPlume, RowTextCoversColumnsTwoToSeventyNine) {
  const std::string row = plumeRowText(PlumeSpan{32, 48});
  // The text begins at column 2, so a back at column 32 needs 32 - 2 = 30 blanks. With the 48 dots
  // that makes 78 columns.
  std::string expected = std::string(30, ' ');
  for (int i = 0; i < 48; ++i) {
    // The dot takes three bytes in UTF-8, so the length of the string in bytes is not the number
    // of columns.
    expected += "∙";
  }
  EXPECT_EQ(row, expected);
  // A span without dots still gives the full width of 78 blanks, not an empty string.
  EXPECT_EQ(plumeRowText(PlumeSpan{79, 0}), std::string(78, ' '));
}

TEST(TrackPlume, TouchDownColumnByStabilityClass) {
  struct Case {
    const char* label;
    int column;
  };
  // The leading blanks are part of the label: each one is padded on the left to 21 characters, for
  // example 12 blanks before the 9 of "D/NEUTRAL".
  for (const Case& c : {Case{" A/EXTREMELY UNSTABLE", 2}, Case{"B/MODERATELY UNSTABLE", 2},
                        Case{"  C/SLIGHTLY UNSTABLE", 3}, Case{"            D/NEUTRAL", 3},
                        Case{"    E/SLIGHTLY STABLE", 4}, Case{"  F/MODERATELY STABLE", 5},
                        Case{"   G/EXTREMELY STABLE", 7}}) {
    // An empty optional compares unequal to a number, so an unknown label fails here without being
    // dereferenced.
    EXPECT_EQ(touchDownColumn(c.label), c.column) << c.label;
  }
  // The whole label must match, padding included. "D/NEUTRAL" with no blank or one blank, and
  // "A/EXTREMELY UNSTABLE" without its one blank, give no column, and neither does a class letter
  // alone.
  for (const char* other : {"", "D/NEUTRAL", " D/NEUTRAL", "A/EXTREMELY UNSTABLE", "G"}) {
    EXPECT_FALSE(touchDownColumn(other).has_value()) << other;
  }
}

// The common block after each way of projecting, and the height the doses were projected for.
TEST(TrackDisplayChoice, TheHeightOfTheProjection) {
  struct Case {
    const char* what;
    Common common;
    Release release;
  };
  // Builds a common block in which no method is chosen, so that a row's result comes from the
  // fields it sets itself. `set` runs last because it has to override these neutral values.
  auto with = [](auto set) {
    Common c;
    // The method menu's flags before a source is chosen.
    c.elevated_mix_flag = ManualMixFlag::NoManualMix;
    c.ground_mix_flag = ManualMixFlag::NoManualMix;
    c.accident_number = "0";
    c.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
    c.ground_method_flag = YesNoFlag::No;
    c.field_monitoring_flag = YesNoFlag::No;
    c.field_release_type = FieldReleaseType::NewMeasurement;
    set(c);
    return c;
  };
  const Case cases[] = {
      {"stack monitor",
       with([](Common& c) { c.monitor_source_flag = MonitorSourceFlag::StackMonitor; }),
       Release::Elevated},
      {"stack air sample",
       with([](Common& c) { c.sample_location = SampleLocation::StackAirSample; }),
       Release::Elevated},
      {"PASS", with([](Common& c) { c.sample_location = SampleLocation::Pass; }),
       Release::Elevated},
      {"stack manual mix", with([](Common& c) { c.elevated_mix_flag = ManualMixFlag::ManualMix; }),
       Release::Elevated},
      {"ground total concentration", with([](Common& c) { c.ground_method_flag = YesNoFlag::Yes; }),
       Release::Ground},
      {"ground manual mix", with([](Common& c) { c.ground_mix_flag = ManualMixFlag::ManualMix; }),
       Release::Ground},
      {"design basis 1", with([](Common& c) { c.accident_number = "1"; }), Release::Elevated},
      {"design basis 3", with([](Common& c) { c.accident_number = "3"; }), Release::Elevated},
      {"design basis 4", with([](Common& c) { c.accident_number = "4"; }), Release::Ground},
      {"design basis 5", with([](Common& c) { c.accident_number = "5"; }), Release::Ground},
      {"field, elevated", with([](Common& c) {
         c.field_monitoring_flag = YesNoFlag::Yes;
         c.field_release_type = FieldReleaseType::Elevated;
       }),
       Release::Elevated},
      {"field, elevated, stale ground-method flag", with([](Common& c) {
         // Taken alone this flag gives a ground release, so the row shows that a field result is
         // decided before the method flags are looked at.
         c.field_monitoring_flag = YesNoFlag::Yes;
         c.field_release_type = FieldReleaseType::Elevated;
         c.ground_method_flag = YesNoFlag::Yes;
       }),
       Release::Elevated},
      {"field, ground", with([](Common& c) {
         c.field_monitoring_flag = YesNoFlag::Yes;
         c.field_release_type = FieldReleaseType::Ground;
         c.sample_location = SampleLocation::StackAirSample;
       }),
       Release::Ground},
      {"field result type not set: by the method flags", with([](Common& c) {
         c.field_monitoring_flag = YesNoFlag::Yes;
         // The field flag alone does not settle the release: with a type that is neither elevated
         // nor ground, the choice falls through to the ground mix.
         c.field_release_type = FieldReleaseType::ChooseAgain;
         c.ground_mix_flag = ManualMixFlag::ManualMix;
       }),
       Release::Ground},
      {"field type without the field flag is not a field result", with([](Common& c) {
         // The reverse case: the field flag is still No from `with`, so this type must be ignored
         // and the stack monitor decides.
         c.field_release_type = FieldReleaseType::Ground;
         c.monitor_source_flag = MonitorSourceFlag::StackMonitor;
       }),
       Release::Elevated},
      // First match in the projection's order.
      {"ground method before a stack mix", with([](Common& c) {
         // This row and the ones after it set two fields that give opposite releases when alone,
         // so the result shows which is tested first. Changing the order of the tests in
         // projectedRelease would turn one of them round.
         c.ground_method_flag = YesNoFlag::Yes;
         c.elevated_mix_flag = ManualMixFlag::ManualMix;
       }),
       Release::Ground},
      {"stack mix before a ground accident", with([](Common& c) {
         c.elevated_mix_flag = ManualMixFlag::ManualMix;
         c.accident_number = "4";
       }),
       Release::Elevated},
      {"ground accident before the stack monitor", with([](Common& c) {
         c.accident_number = "5";
         c.monitor_source_flag = MonitorSourceFlag::StackMonitor;
       }),
       Release::Ground},
      {"elevated accident before a ground mix", with([](Common& c) {
         // Accident 2 appears only here. The ground mix alone would give a ground release, so the
         // elevated result must come from the accident number.
         c.accident_number = "2";
         c.ground_mix_flag = ManualMixFlag::ManualMix;
       }),
       Release::Elevated},
      {"ground mix before a stale sample location", with([](Common& c) {
         c.ground_mix_flag = ManualMixFlag::ManualMix;
         c.sample_location = SampleLocation::Pass;
       }),
       Release::Ground},
      {"nothing recognised: the elevated results", with([](Common&) {}), Release::Elevated},
      {"empty common block", Common{}, Release::Elevated},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(projectedRelease(c.common), c.release) << c.what;
  }
}

}  // namespace
}  // namespace tx
