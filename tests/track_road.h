// Roads into TX_TRACK on the headless platform: the common block as TX_PROJ leaves it.
#pragma once

#include <string>

#include "tests/support/road.h"

namespace tx::test {

// A ground release of 2 hours in a 4 mph wind (9 mph at 100 m), sectors NNE and SW, seen
// at 15:00 after help, with the elevated release's stability class given.
inline void groundRelease(Road& r, const std::string& elevated_class) {
  Common& c = r.common;
  c.ground_method_flag = YesNoFlag::Yes;
  c.wind_speed_10m_mph = 4;
  c.wind_speed_100m_mph = 9;
  c.ground_sector = "NNE";
  c.elevated_sector = "SW";
  c.elevated_class = elevated_class;
  c.release_duration_h = 2;
  c.drive_code = "3";
  c.back_from_help = BackFromHelp::FromHelp;
  r.platform.setTime("15:00:00");
}

}  // namespace tx::test
