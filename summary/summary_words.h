// The protective-action timing of a projection in plain words, worded from the hours to
// the guides exactly as the result screen shows them ("14.20" or "> 99").
#pragma once

#include <array>
#include <optional>
#include <string>

#include "summary/summary_projection.h"

namespace tx::forms {

// "2 miles", "0.3 mile", "1 mile".
std::string distanceWords(int distance_index);

// Hours as shown, in words: "14.20" gives "14.2", "50.00" gives "50", "> 99" gives nothing
// (the guide is not reached within 99 hours). A text that is neither throws
// std::invalid_argument.
std::optional<std::string> shownHoursWords(const std::string& shown);

// One sentence per organ, child thyroid first:
//   "Child thyroid: 5 rem reached in 14.2 h at 2 miles, 22.7 h at 5 miles; not within
//    99 h at 0.3 mile, 1 mile and 10 miles."
//   "Whole body: 1 rem not reached within 99 h at any distance."
struct TimingWords {
  std::string thyroid;
  std::string whole_body;
};
TimingWords protectiveActionTiming(const std::array<DistanceResults, kSummaryDistances>& results);

}  // namespace tx::forms
