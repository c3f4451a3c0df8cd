// The general-area-survey method: distance, dose rate, time after shutdown, then the
// back-calculated source strength and the release duration.
#include "common/frame.h"
#include "programs/field/field_screens.h"

namespace tx {

namespace {

// Dose rates of 1 mrem/h and below are refused with their own message.
float askDoseRate(Console& con) {
  clearAndFrame(con);
  con.line(10, 20, "Input the dose rate at the downwind distance.");
  con.line(12, 38, " (In mRem/hr.)");
  // Loops until a rate is accepted; there is no default and no limit on tries.
  for (;;) {
    const float rate = con.named("source.dose_rate").typedNumber(15, 38, "DOSE RATE ");
    if (accepted::kSurveyDoseRateMrH.accepts(rate)) {
      return rate;
    }
    con.refuse(Refusal{.row = 18,
                       .col = 20,
                       .pause = 11231,
                       .erase = 46,
                       .text = "THIS MUST MUST BE > 1.  USE `500' FOR TESTING."});
    con.eraseTyped();
    // Writes the unit hint again after a refusal, before the loop asks once more.
    con.line(12, 38, " (In mRem/hr.)");
  }
}

float askReleaseDuration(Console& con) {
  clearAndFrame(con);
  con.line(10, 23, "Is the duration of the release known?");
  con.line(12, 34, "   (Y/N) ");
  const char known = con.named("source.duration_known")
                         .choose("YN", Refusal{.row = 19, .col = 26, .pause = 12000, .erase = 28},
                                 [&] { con.line(12, 34, "   (Y/N) "); });
  if (known == 'N') {
    // Recorded separately from the value, so a default duration can be told from the same number
    // typed by the user.
    con.common().trail.source.duration_from = DurationSource::NotKnown;
    // With an answer of N the duration question is skipped altogether and the default stands in.
    return dose::kDefaultDurationH;
  }
  con.common().trail.source.duration_from = DurationSource::Typed;
  return con.named("source.duration")
      .rangeEntry(fieldRangeEntry(16, 24, "           DURATION ", accepted::kFieldDurationH,
                                  exceedsRange(19, 26, 12000, 38)));
}

}  // namespace

// Works from a dose rate measured directly, so unlike the air-sample method it needs no
// concentration or dose step before the back-calculation. Distance, dose rate and mixture factor
// must all be known first.
AreaSurvey takeAreaSurvey(Console& con) {
  Common& common = con.common();
  AreaSurvey s;

  s.distance_miles =
      askInRange(con, "source.distance",
                 {{8, 16, "Enter the downwind distance of the Monitoring Team."},
                  {10, 30, " (In miles < 10.)"}},
                 fieldRangeEntry(15, 30, "  DISTANCE ", accepted::kFieldDistanceMiles,
                                 exceedsRange(18, 20, 9700, 38)));

  s.dose_rate_mr_h = askDoseRate(con);
  common.area_survey_flag = AreaSurveyFlag::FromAreaSurvey;

  const float mixture_dose_factor = askTimeAfterShutdown(con);
  con.attempt([&] {
    s.source_strength_ci_s =
        sourceStrength(s.dose_rate_mr_h, common, s.distance_miles, mixture_dose_factor);
  });
  // Kept in the common block because the dose rates are computed from this copy, not from the
  // returned survey. A later run with a field release type already set reuses it without asking
  // again.
  common.kept.field_source_strength = s.source_strength_ci_s;

  // Only the method is set here; askReleaseDuration then fills in where the duration came from.
  // Assigning the whole record after that call would lose its answer.
  common.trail.source.method = SourceMethod::FieldAreaSurvey;
  // Asked last because the duration does not enter the source strength, which uses only rate,
  // distance, mixture factor, ground class and ground wind.
  s.release_duration_h = askReleaseDuration(con);
  common.release_duration_h = s.release_duration_h;
  return s;
}

}  // namespace tx
