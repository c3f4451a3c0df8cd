// Which plume display to draw.
#include "programs/track/display_choice.h"

namespace tx {

namespace {

struct MethodRule {
  bool (*recognised)(const Common&);
  Release release;
};

// The source methods in the order TX_PROJ recognises them; the first match wins.
constexpr MethodRule kProjectionOrder[] = {
    {[](const Common& c) {
       return c.ground_method_flag == YesNoFlag::Yes;
     },  // ground concentration
     Release::Ground},
    {[](const Common& c) {
       return c.elevated_mix_flag == ManualMixFlag::ManualMix;
     },  // stack manual mix
     Release::Elevated},
    {[](const Common& c) { return c.accident_number == "4" || c.accident_number == "5"; },
     Release::Ground},
    {[](const Common& c) {
       return c.monitor_source_flag == MonitorSourceFlag::StackMonitor;
     },  // stack monitor
     Release::Elevated},
    {[](const Common& c) {
       return c.accident_number == "1" || c.accident_number == "2" || c.accident_number == "3";
     },
     Release::Elevated},
    {[](const Common& c) {
       return c.ground_mix_flag == ManualMixFlag::ManualMix;
     },  // ground manual mix
     Release::Ground},
    {[](const Common& c) {  // stack air sample or PASS
       return c.sample_location == SampleLocation::StackAirSample ||
              c.sample_location == SampleLocation::Pass;
     },
     Release::Elevated},
};

}  // namespace

Release projectedRelease(const Common& common) {
  if (common.field_monitoring_flag == YesNoFlag::Yes) {
    if (common.field_release_type == FieldReleaseType::Elevated) {
      return Release::Elevated;
    }
    if (common.field_release_type == FieldReleaseType::Ground) {
      return Release::Ground;
    }
  }
  for (const auto& rule : kProjectionOrder) {
    if (rule.recognised(common)) {
      return rule.release;
    }
  }
  // Nothing recognised: TX_PROJ shows the elevated results with the rates as they stand.
  return Release::Elevated;
}

}  // namespace tx
