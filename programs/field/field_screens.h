// The dialogues and result screens of TX_FIELD.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/accepted_answers.h"
#include "common/console.h"
#include "programs/field/common_dose.h"

namespace tx {

struct AirSample {
  float net_counts_cpm = 0;
  float efficiency_pct = 0;
  float distance_miles = 0;
  float exposure_time_h = 0;
  float air_concentration_uci_cc = 0;
  AirSampleDoses doses{};
  float source_strength_ci_s = 0;
};

struct AreaSurvey {
  float distance_miles = 0;
  float dose_rate_mr_h = 0;
  float release_duration_h = 0;
  float source_strength_ci_s = 0;
};

// A typed number with inclusive bounds and no erase place of its own: a refused value goes
// as typed, with the message, and the prompt is written again at its place.
RangeEntry fieldRangeEntry(int row, int col, std::string prompt, const NumberBounds& bounds,
                           Refusal refusal);

// The refusal of a value out of range: the message at (row, col), then `erase` spaces over
// it after the pause.
Refusal exceedsRange(int row, int col, std::int64_t pause, int erase);

// A framed question screen: the lines of `screen`, then the typed value of `entry`, the
// answer to `question`.
float askInRange(Console& con, const QuestionName& question,
                 std::initializer_list<ScreenLine> screen, const RangeEntry& entry);

// The time-after-shutdown menu; returns the mixture dose factor K of the choice, which is
// also kept for a recalculation.
float askTimeAfterShutdown(Console& con);

// The air-sample questions and the back-calculation; the flags, release duration, Q and K
// go into the common block as they are known.
AirSample takeAirSample(Console& con);
// The general-area-survey questions and the back-calculation, likewise.
AreaSurvey takeAreaSurvey(Console& con);

// The result screens with the release-type question, the wait and the optional screen
// copy; the chosen type is stored as the field release type.
dose::Height showAirSampleResult(Console& con, const AirSample& sample);
dose::Height showAreaSurveyResult(Console& con, const AreaSurvey& survey);

}  // namespace tx
