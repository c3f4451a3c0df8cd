// The summary sheet's words: a headline and the timing, written from the doses over the
// release, the two guides, the release duration and where it came from, and the wind
// speed; nothing that the projection does not support.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "summary/summary_projection.h"

namespace tx::forms {

// "2 miles", "0.3 mile", "1 mile".
std::string distanceWords(int distance_index);

// Hours as shown, in words: "14.20" gives "14.2", "50.00" gives "50", "> 99" gives nothing
// (the guide is not reached within 99 hours). A text that is neither throws
// std::invalid_argument.
std::optional<std::string> shownHoursWords(const std::string& shown);

// A time, never later than the one computed: "under 1 min", "22 min", "1.2 h", "10 h".
std::string timeWords(double hours);

// The farthest distance at which a guide is exceeded over the release (of an organ that
// is assessed); nothing when none is.
std::optional<double> farthestExceededMiles(const SummaryProjection& projection);

struct SheetWords {
  // Which guide is exceeded, by which pathway, at which distances, from which release,
  // in the affected sector; or that every dose is below the guides and the highest.
  std::string headline;
  // What the projected release gives; what would happen only if it continued; the
  // duration and where it came from; the plume's arrival; what the thyroid result rests
  // on; each a sentence of its own.
  std::vector<std::string> statements;
};
SheetWords sheetWords(const SummaryProjection& projection);

}  // namespace tx::forms
