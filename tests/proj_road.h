// Roads into TX_PROJ on the headless platform: a common block as TX_START and TX_METEO
// leave it, so that a test starts TX_PROJ directly.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dose/dispersion.h"
#include "programs/meteo/stability.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx::test {

// Meteorology of the worked example: class D at both levels, wind from 90 degrees (to 270,
// sector W) at 10 mph at 100 m, from 45 (to 225, sector SW) at 5 mph at 10 m.
inline void setMeteorology(Common& c) {
  c.ground_table = groundDispersionTable();
  c.elevated_table = elevatedDispersionTable();
  c.elevated_class = classLabel('D');
  c.ground_class = classLabel('D');
  c.wind_from_100m_deg = 90;
  c.wind_to_100m_deg = 270;
  c.elevated_sector = "W";
  c.wind_speed_100m_mph = 10;
  c.elevated_wind_m_s = 10 * 0.447f;
  c.wind_from_10m_deg = 45;
  c.wind_to_10m_deg = 225;
  c.ground_sector = "SW";
  c.wind_speed_10m_mph = 5;
  c.ground_wind_m_s = 5 * 0.447f;
}

// A first pass from TX_METEO: hard disk, monochrome, no printer.
inline void firstPass(Road& r) {
  Common& c = r.common;
  c.drive_code = "3";
  c.colour_flag = ColourFlag::Unset;
  c.no_printer_flag = NoPrinterFlag::NoPrinter;
  c.pass_flag = PassFlag::FirstPass;
  c.back_from_help = BackFromHelp::Ordinary;
  setMeteorology(c);
}

// Keys from the method introduction to the end of the stack monitor dialogue of the worked
// example: channel A 1000 counts/s, 100000 cfm known, conversion factor 150, 0 hours after
// shutdown.
inline void workedExampleSource(HeadlessPlatform& p) {
  p.keys(" N1").keys("1").line("1000").keys("Y").line("100000").line("150").line("1");
}

// Watches the screen while the road runs (a message shown during a pause, for example):
// the flag is set once `text` stands at (row, col).
inline std::shared_ptr<bool> watchFor(Road& r, int row, int col, std::string text) {
  auto seen = std::make_shared<bool>(false);
  r.platform.armTimer(0.05, [&r, seen, row, col, text] {
    if (shows(r, row, col, text)) {
      *seen = true;
    }
  });
  return seen;
}

// A text at its place on the screen.
struct ScreenText {
  int row;
  int col;
  std::string text;
};

// One refused key or value after the first pass: the message stands at its place for a
// while, one beep, and then the question's screen is as the texts say (a prompt written
// again, a message or a refused value blanked).
struct RefusedAnswer {
  const char* name;
  const char* keys;  // from the introduction on; "\r" ends a typed value
  ScreenText message;
  std::vector<ScreenText> after;
};

inline void expectRefusedAnswer(const RefusedAnswer& c) {
  SCOPED_TRACE(c.name);
  Road r;
  firstPass(r);
  r.platform.keys(c.keys);
  auto refused = watchFor(r, c.message.row, c.message.col, c.message.text);
  r.run("TX_PROJ");
  EXPECT_TRUE(*refused);
  EXPECT_EQ(r.platform.beeps(), 1);
  for (const ScreenText& t : c.after) {
    EXPECT_TRUE(shows(r, t.row, t.col, t.text));
  }
}

}  // namespace tx::test
