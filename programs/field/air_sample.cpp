// The air-sample method: net counts, scaler efficiency, time after shutdown, distance and
// exposure time, then the back-calculated source strength.
#include "common/frame.h"
#include "programs/field/field_screens.h"

namespace tx {

// Turns a field air sample into a source strength by asking for each input in turn. Counts and
// efficiency give the air concentration, concentration and exposure time give the doses, and the
// whole-body dose rate with distance and mixture factor gives the source. The result goes back to
// the caller for the result screen and into the common block for the dose-rate projection.
AirSample takeAirSample(Console& con) {
  Common& common = con.common();
  AirSample s;

  s.net_counts_cpm =
      askInRange(con, "source.net_counts",
                 {{9, 11, "What was the air sample reading from the Field Monitoring Team?"},
                  {11, 29, "  (In net counts/min.)"}},
                 fieldRangeEntry(14, 30, "    NET COUNTS ", accepted::kNetCountsCpm,
                                 exceedsRange(17, 24, 9341, 36)));
  s.efficiency_pct =
      askInRange(con, "source.efficiency", {{10, 27, "What is the scaler efficiency?"}},
                 fieldRangeEntry(12, 27, "      % EFFICIENCY ", accepted::kEfficiencyPct,
                                 exceedsRange(19, 20, 9700, 38)));

  con.attempt(
      [&] { s.air_concentration_uci_cc = airConcentration(s.net_counts_cpm, s.efficiency_pct); });
  common.air_sample_flag = AirSampleFlag::FromAirSample;

  const float mixture_dose_factor = askTimeAfterShutdown(con);
  s.distance_miles =
      askInRange(con, "source.distance",
                 {{10, 13, "What is the Field Monitoring Team's distance from the plant?"},
                  {12, 35, " (In miles.)"}},
                 fieldRangeEntry(15, 35, " DISTANCE ", accepted::kFieldDistanceMiles,
                                 exceedsRange(18, 20, 9700, 38)));

  clearAndFrame(con);
  con.line(8, 21, "What is the projected exposure time in hours?");
  con.line(10, 25, "   (If not known, assume 2 hours.)");
  s.exposure_time_h = con.named("source.exposure_time").typedNumber(13, 35, "   TIME ");
  // Replaces the whole source record, so nothing an earlier method left in it survives.
  common.trail.source = {SourceMethod::FieldAirSample, DurationSource::Typed, ""};

  con.attempt([&] {
    s.doses = airSampleDoses(s.air_concentration_uci_cc, s.exposure_time_h);
    // The exposure time doubles as the release duration: a typed 2 hours makes the release 2 hours
    // long too.
    common.release_duration_h = s.exposure_time_h;
    // Needs the doses from the step above, since the whole-body rate is the measured quantity
    // here; the thyroid rate plays no part.
    s.source_strength_ci_s =
        sourceStrength(s.doses.whole_body_rate_mr_h, common, s.distance_miles, mixture_dose_factor);
  });
  common.kept.field_source_strength = s.source_strength_ci_s;
  return s;
}

}  // namespace tx
