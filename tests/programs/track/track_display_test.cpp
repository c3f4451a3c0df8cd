// TX_TRACK's display on the headless platform: the drawing, the plume and its time steps.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/support/road.h"
#include "tests/support/screen_check.h"
#include "tests/track_road.h"

namespace tx::test {
namespace {

// A ground release of 2 hours in a 4 mph wind, seen at 15:00, no printer, after help.
void groundRelease(Road& r) {
  groundRelease(r, "            D/NEUTRAL");
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
}

// The ground display of a release started at `start`, typed at the time `clock` (when
// given), then `wait_seconds` of waiting.
void runGroundDisplay(Road& r, const char* clock, const char* start, double wait_seconds) {
  groundRelease(r);
  if (clock != nullptr) {
    r.platform.setTime(clock);
  }
  r.platform.line(start);
  if (wait_seconds > 0) {
    r.platform.wait(wait_seconds);
  }
  r.run("TX_TRACK");
}

void elevatedRelease(Road& r) {
  groundRelease(r);
  r.common.ground_method_flag = YesNoFlag::No;
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
}

// The plume row from column 2 to 79: dots from `first` to `last`, blanks elsewhere.
std::string plume(int first, int last) {
  std::string row;
  for (int col = 2; col <= 79; ++col) {
    row += col >= first && col <= last ? "∙" : " ";
  }
  return row;
}
std::string noPlume() {
  return std::string(78, ' ');
}

std::string repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += text;
  }
  return out;
}

TEST(TrackDisplay, GroundDisplayAsDrawn) {
  Road r;
  groundRelease(r);
  r.platform.line("14:00");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 1, 10, "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY"));
  EXPECT_TRUE(shows(r, 2, 10, repeat("═", 43) + "  ┌"));
  EXPECT_TRUE(shows(r, 2, 55, "┌────────────────────────┐"));
  EXPECT_TRUE(shows(r, 3, 55, "│ Wind Speed:     4 mph"));
  EXPECT_TRUE(shows(r, 3, 80, "│"));
  EXPECT_TRUE(shows(r, 4, 55, "│ Wind Direction: NNE"));
  EXPECT_TRUE(shows(r, 5, 55, "└────────────────────────┘"));
  EXPECT_TRUE(shows(r, 9, 1, "╔"));
  EXPECT_TRUE(shows(r, 10, 1, "█"));
  EXPECT_TRUE(shows(r, 11, 1, "█──┬───┬"));
  EXPECT_TRUE(shows(r, 11, 76, "┬───┤"));
  EXPECT_TRUE(shows(r, 12, 1, "│  │   │"));
  EXPECT_TRUE(shows(r, 12, 77, "   │"));
  EXPECT_EQ(r.line(13),
            "0 .5   1  1.5  2  2.5  3  3.5  4  4.5  5  5.5  6  6.5  7  7.5  8  8.5  9  9.5 10");
  EXPECT_TRUE(shows(r, 9, 2, plume(2, 33)));
  EXPECT_TRUE(shows(r, 14, 30, "(Miles)"));
  EXPECT_TRUE(shows(r, 16, 2, "│  Time Release Started:       14:00"));
  EXPECT_TRUE(shows(r, 16, 50, "Current Time:  15:00"));
  EXPECT_TRUE(shows(r, 16, 76, "│"));
  EXPECT_TRUE(shows(r, 17, 2, "│  Expected Release Duration:  2.0   hour(s)"));
  EXPECT_TRUE(shows(r, 17, 50, "Display Time:  15: 0"));
  EXPECT_TRUE(shows(r, 18, 2, "└"));
  EXPECT_TRUE(shows(r, 18, 76, "┘"));
  EXPECT_EQ(r.line(19), "");  // no touch-down legend on the ground display
  EXPECT_TRUE(shows(r, 20, 7, "     (Each . of the plume represents 1/8th of a mile in length.)"));
  EXPECT_TRUE(
      shows(r, 21, 7, "***  Press Function Key `F2' To Project Plume's Future Location.  ***"));
  EXPECT_TRUE(
      shows(r, 22, 7, " (Otherwise the display will automatically advance every 5 seconds.)"));
  EXPECT_TRUE(shows(r, 23, 17, "***  Press The Space Bar Twice To Exit.  ***"));
  EXPECT_TRUE(shows(r, 25, 1, "1HELP   2ADVANC 3PRINT  4"));
}

TEST(TrackDisplay, ElevatedDisplayAgainstTheHandWrittenScreen) {
  Road r;
  elevatedRelease(r);
  r.common.wind_speed_100m_mph = 2;
  r.common.elevated_class = "  F/MODERATELY STABLE";
  r.platform.line("14:00");
  r.run("TX_TRACK");
  // Row 25 holds the soft keys.
  EXPECT_SCREEN((ScreenRows{r.platform.screen(), 1, 24}), golden("track/elevated_display.txt"));
}

TEST(TrackDisplay, ElevatedDisplayUsesTheUpperWindAndMarksTheTouchDown) {
  Road r;
  elevatedRelease(r);
  r.common.wind_speed_100m_mph = 2;
  r.platform.line("14:00");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 1, 13, "ELEVATED RELEASE PLUME LOCATION DISPLAY"));
  EXPECT_EQ(r.text(2, 1, 12), std::string(12, ' '));
  EXPECT_TRUE(shows(r, 2, 13, repeat("═", 39) + "   ┌"));
  EXPECT_TRUE(shows(r, 3, 57, "Wind Speed:     2 mph"));
  EXPECT_TRUE(shows(r, 4, 57, "Wind Direction: SW"));
  EXPECT_TRUE(shows(r, 6, 1, "╔"));
  EXPECT_TRUE(shows(r, 7, 1, "║"));
  EXPECT_TRUE(shows(r, 8, 1, "╚╗"));
  EXPECT_TRUE(shows(r, 9, 1, "█╝"));
  EXPECT_TRUE(shows(r, 6, 2, plume(2, 17)));  // 1 hour x 2 mph x 8
  EXPECT_TRUE(shows(r, 9, 3, std::string(77, ' ')));
  EXPECT_TRUE(shows(r, 11, 1, "█─T┬───┬"));  // D/NEUTRAL touches ground at 3/8 mile
  EXPECT_TRUE(shows(r, 19, 13, "`T' Indicates the point where the plume touches ground."));
}

TEST(TrackDisplay, TouchDownMarkByStabilityClass) {
  struct Case {
    const char* label;
    const char* scale;  // columns 1 to 8 of row 11
  };
  for (const Case& c :
       {Case{" A/EXTREMELY UNSTABLE", "█T─┬───┬"}, Case{"B/MODERATELY UNSTABLE", "█T─┬───┬"},
        Case{"  C/SLIGHTLY UNSTABLE", "█─T┬───┬"}, Case{"    E/SLIGHTLY STABLE", "█──T───┬"},
        Case{"  F/MODERATELY STABLE", "█──┬T──┬"}, Case{"   G/EXTREMELY STABLE", "█──┬──T┬"},
        Case{"D/NEUTRAL", "█──┬───┬"}, Case{"", "█──┬───┬"}}) {
    Road r;
    elevatedRelease(r);
    r.common.elevated_class = c.label;
    r.platform.line("14:00");
    r.run("TX_TRACK");
    EXPECT_TRUE(shows(r, 11, 1, c.scale)) << "[" << c.label << "]";
    // The legend is written whatever the class.
    EXPECT_TRUE(shows(r, 19, 13, "`T' Indicates")) << c.label;
  }
}

TEST(TrackDisplay, DisplayFollowsTheProjectedHeight) {
  // A stack release known from an air sample: the elevated display, its wind and sector.
  Road r;
  groundRelease(r);
  r.common.ground_method_flag = YesNoFlag::No;
  r.common.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  r.common.accident_number = "0";
  r.common.sample_location = SampleLocation::StackAirSample;
  r.platform.line("14:00");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 1, 13, "ELEVATED RELEASE PLUME LOCATION DISPLAY"));
  EXPECT_TRUE(shows(r, 3, 57, "Wind Speed:     9 mph"));
  EXPECT_TRUE(shows(r, 4, 57, "Wind Direction: SW"));
  // A field result for a ground release with a stale stack monitor flag: ground.
  Road g;
  elevatedRelease(g);
  g.common.field_monitoring_flag = YesNoFlag::Yes;
  g.common.field_release_type = FieldReleaseType::Ground;
  g.platform.line("14:00");
  g.run("TX_TRACK");
  EXPECT_TRUE(shows(g, 1, 10, "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY"));
  EXPECT_TRUE(shows(g, 4, 57, "Wind Direction: NNE"));
}

TEST(TrackDisplay, TheWorkedExampleOverTwoHours) {
  struct Case {
    double wait_seconds;  // 12 seconds of waiting per hour of display time
    const char* display_time;
    int first, last;
  };
  for (const Case& c :
       {Case{0, "15: 0", 2, 33}, Case{60, "16: 0", 2, 65}, Case{120, "17: 0", 32, 79}}) {
    Road r;
    runGroundDisplay(r, nullptr, "14:00", c.wait_seconds);
    EXPECT_TRUE(shows(r, 17, 65, c.display_time)) << c.wait_seconds;
    EXPECT_TRUE(shows(r, 9, 2, plume(c.first, c.last))) << c.wait_seconds;
    EXPECT_TRUE(shows(r, 9, 1, "╔"));
  }
}

TEST(TrackDisplay, StartInTheFutureShrinksToNothingAndGrowsAgain) {
  struct Case {
    double wait_seconds;
    std::string row;
  };
  for (const Case& c : {Case{0, plume(2, 33)}, Case{30, plume(2, 17)}, Case{60, noPlume()},
                        Case{120, plume(2, 33)}}) {
    Road r;
    runGroundDisplay(r, nullptr, "16:00", c.wait_seconds);
    EXPECT_TRUE(shows(r, 9, 2, c.row)) << c.wait_seconds;
  }
}

TEST(TrackDisplay, StartTimeEntries) {
  struct Case {
    const char* clock;
    const char* typed;
    std::string row;
    double wait_seconds = 0;
  };
  for (const Case& c : {
           Case{"15:00:00", "14:5", plume(2, 33)},   // the minutes of ":5" are 0
           Case{"15:00:00", "930", plume(2, 65)},    // 93 hours: the whole duration
           Case{"00:30:00", "23:30", plume(2, 33)},  // began the day before, an hour ago
           // The next day, an hour to go: shown as an hour away, gone at the start, then the
           // plume grows (an hour later, 12 steps of 5 minutes each).
           Case{"23:30:00", "00:30", plume(2, 33)},
           Case{"23:30:00", "00:30", noPlume(), 60},
           Case{"23:30:00", "00:30", plume(2, 17), 90},
           Case{"10:00:00", "abc", noPlume()},  // no digits: 0:00, long over
           // 0:00 is more than 12 hours before 15:00: the next day, 9 hours ahead.
           Case{"15:00:00", "abc", plume(2, 65)},
       }) {
    Road r;
    runGroundDisplay(r, c.clock, c.typed, c.wait_seconds);
    EXPECT_TRUE(shows(r, 9, 2, c.row)) << c.typed << " at " << c.clock << " + " << c.wait_seconds;
    EXPECT_TRUE(shows(r, 16, 33, c.typed));
  }
}

TEST(TrackDisplay, WindSpeedStaysOnItsRow) {
  Road r;
  groundRelease(r);
  r.common.wind_speed_10m_mph = 12.34567f;
  r.platform.line("14:00");
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 3, 57, "Wind Speed:     12.34567"));
  EXPECT_TRUE(shows(r, 4, 1, " "));
  EXPECT_EQ(r.platform.screen().overflows(), 0);
}

TEST(TrackDisplay, ZeroWindShowsOnlyTheScale) {
  Road r;
  groundRelease(r);
  r.common.wind_speed_10m_mph = 0;
  r.platform.line("14:00").wait(30);
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 9, 2, noPlume()));
  EXPECT_TRUE(shows(r, 3, 57, "Wind Speed:     0 mph"));
}

TEST(TrackDisplay, ExtremeValuesStayOnTheScreen) {
  for (float duration : {-5.0f, 1e30f, 0.0f}) {
    for (float wind : {-3.0f, 1e30f, 0.1f}) {
      Road r;
      groundRelease(r);
      r.common.release_duration_h = duration;
      r.common.wind_speed_10m_mph = wind;
      r.platform.line("14:00").wait(20);
      r.run("TX_TRACK");
      EXPECT_TRUE(shows(r, 9, 1, "╔"));
      EXPECT_TRUE(shows(r, 10, 1, "█"));
      EXPECT_TRUE(shows(r, 10, 2, std::string(79, ' '))) << duration << " " << wind;
      EXPECT_TRUE(shows(r, 9, 80, " ")) << duration << " " << wind;
      EXPECT_EQ(r.platform.screen().overflows(), 0) << duration << " " << wind;
    }
  }
}

TEST(TrackDisplay, MinuteFiftyEightPlusAStepIsTheNextHour) {
  struct Case {
    const char* clock;
    const char* shown;
  };
  for (const Case& c :
       {Case{"15:58:00", "16: 3"}, Case{"23:58:00", "24: 3"}, Case{"09:05:00", " 9:10"}}) {
    Road r;
    groundRelease(r);
    r.platform.setTime(c.clock);
    r.platform.line("14:00").wait(1).fkey(2);
    r.run("TX_TRACK");
    EXPECT_TRUE(shows(r, 17, 65, c.shown)) << c.clock;
  }
}

TEST(TrackDisplay, TimerAndF2StepFiveMinutesEach) {
  Road r;
  groundRelease(r);
  r.platform.line("14:00").wait(12).fkey(2);
  r.run("TX_TRACK");
  // Two timer steps in 12 seconds and one at F2.
  EXPECT_TRUE(shows(r, 17, 65, "15:15"));
  EXPECT_TRUE(shows(r, 16, 65, "15:00"));     // the clock itself moved 12 seconds
  EXPECT_TRUE(shows(r, 9, 2, plume(2, 41)));  // 1.25 hours x 4 mph x 8
}

// Keys that come in a burst, as over a slow link: each F2 is one step.
TEST(TrackDisplay, EveryF2OfABurstIsAStep) {
  Road r;
  groundRelease(r);
  r.platform.line("14:00").wait(1).fkey(2).fkey(2).fkey(2);
  r.run("TX_TRACK");
  EXPECT_TRUE(shows(r, 17, 65, "15:15"));
  EXPECT_TRUE(shows(r, 9, 2, plume(2, 41)));  // 1.25 hours x 4 mph x 8
}

// F1 or F3 pressed while the timer step draws is served once the step has ended.
TEST(TrackDisplay, KeysDuringATimerStepAreNotLost) {
  Road help;
  groundRelease(help);
  help.platform.line("14:00").wait(5).fkey(1);
  help.run("TX_TRACK");
  EXPECT_EQ(help.started, (std::vector<std::string>{"TX_TRACK", "TX_GUIDE"}));

  Road copy;
  groundRelease(copy);
  copy.common.no_printer_flag = NoPrinterFlag::Unset;
  copy.platform.line("14:00").wait(5).fkey(3);
  copy.run("TX_TRACK");
  EXPECT_TRUE(shows(copy, 17, 65, "15: 5"));
  Road first;  // the first hardcopy alone
  groundRelease(first);
  first.common.no_printer_flag = NoPrinterFlag::Unset;
  first.platform.line("14:00").wait(5);
  first.run("TX_TRACK");
  EXPECT_GT(copy.platform.printed.size(), first.platform.printed.size());
}

TEST(TrackDisplay, StepRedrawsOnlyThePlumeRowAndTheTimeFields) {
  Road r;
  groundRelease(r);
  std::vector<Screen> seen;
  long step_writes = -1;
  // F9 is the test's own look at the screen, between two steps of the program.
  r.platform.bindFunctionKey(9, [&] {
    seen.push_back(r.platform.screen());
    step_writes = r.platform.takeScreenWriteCount();
  });
  r.platform.line("14:00").wait(1).fkey(9).fkey(2).wait(0.5).fkey(9);
  r.run("TX_TRACK");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_LE(step_writes, 100);
  auto may_change = [](int row, int col) {
    return (row == 9 && col >= 2 && col <= 79) ||
           ((row == 16 || row == 17) && col >= 65 && col <= 69);
  };
  int changed = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const bool same = seen[0].cell(row, col) == seen[1].cell(row, col);
      if (!same) {
        ++changed;
      }
      if (!may_change(row, col)) {
        EXPECT_TRUE(same) << row << ", " << col;
      }
    }
  }
  EXPECT_EQ(changed, 3 + 1);  // 35 dots for 32, and the minute " 0" to " 5"
}

TEST(TrackDisplay, StepKeepsTheColoursOfTheDisplay) {
  Road r;
  groundRelease(r);
  r.common.colour_flag = ColourFlag::Colour;
  r.platform.setColour(6, 1, 2);
  r.platform.line("14:00").wait(5.5);
  r.run("TX_TRACK");
  const Screen& s = r.platform.screen();
  EXPECT_TRUE(shows(r, 17, 65, "15: 5"));
  EXPECT_EQ(s.cell(9, 2).attr, (Attr{6, 1}));
  EXPECT_EQ(s.cell(17, 68).attr, (Attr{6, 1}));
  EXPECT_EQ(s.cell(1, 10).attr.fg, 14);
  EXPECT_EQ(s.cell(2, 10).attr.fg, 11);
  EXPECT_EQ(s.cell(9, 1).attr.fg, 12);
  EXPECT_EQ(s.cell(10, 1).attr.fg, 5);
  EXPECT_EQ(s.cell(11, 2).attr.fg, 10);
  EXPECT_EQ(s.cell(12, 1).attr.fg, 6);
  EXPECT_EQ(s.cell(13, 1).attr.fg, 14);
  EXPECT_EQ(s.cell(14, 30).attr.fg, 7);
  EXPECT_EQ(s.cell(16, 5).attr.fg, 6);
  EXPECT_EQ(s.cell(20, 12).attr.fg, 7);
  EXPECT_EQ(s.cell(23, 17).attr.fg, 7);
  EXPECT_EQ(s.attr().fg, 6);
}

TEST(TrackDisplay, MonochromeSetsNoColour) {
  Road r;
  elevatedRelease(r);
  r.platform.line("14:00").wait(5.5);
  r.run("TX_TRACK");
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      EXPECT_EQ(r.platform.screen().cell(row, col).attr, Attr{}) << row << ", " << col;
    }
  }
}

TEST(TrackDisplay, ElevatedMarksInColour) {
  Road r;
  elevatedRelease(r);
  r.common.colour_flag = ColourFlag::Colour;
  r.platform.setColour(6, 1, 2);
  r.platform.line("14:00");
  r.run("TX_TRACK");
  const Screen& s = r.platform.screen();
  for (int row : {6, 7, 8}) {
    EXPECT_EQ(s.cell(row, 1).attr.fg, 12) << row;
  }
  EXPECT_EQ(s.cell(8, 2).attr.fg, 12);
  EXPECT_EQ(s.cell(9, 1).attr.fg, 5);
  EXPECT_EQ(s.cell(9, 2).attr.fg, 12);
  EXPECT_EQ(s.cell(11, 3).attr.fg, 9);  // the "T"
  EXPECT_EQ(s.cell(11, 4).attr.fg, 10);
  EXPECT_EQ(s.cell(19, 13).attr.fg, 9);
}

}  // namespace
}  // namespace tx::test
