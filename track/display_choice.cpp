// Which plume display to draw.
#include "track/display_choice.h"

namespace tx {

Release projectedRelease(const Common& c) {
  if (c.field_monitoring_flag == "YES") {
    if (c.field_release_type == "1")
      return Release::Elevated;
    if (c.field_release_type == "2")
      return Release::Ground;
  }
  const std::string& accident = c.accident_number;
  if (c.ground_method_flag == "YES")
    return Release::Ground;  // ground total concentration
  if (c.elevated_mix_flag == "MAN")
    return Release::Elevated;  // stack manual mix
  if (accident == "4" || accident == "5")
    return Release::Ground;  // design basis, ground
  if (c.monitor_source_flag == "OUT")
    return Release::Elevated;  // stack monitor
  if (accident == "1" || accident == "2" || accident == "3")
    return Release::Elevated;
  if (c.ground_mix_flag == "MAN")
    return Release::Ground;  // ground manual mix
  if (c.sample_location == "3" || c.sample_location == "4") {
    return Release::Elevated;  // stack air sample or PASS
  }
  // Nothing recognised: TX_PROJ shows the elevated results with the rates as they stand.
  return Release::Elevated;
}

}  // namespace tx
