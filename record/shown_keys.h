// The shown strings of a run, taken from its record entries, keyed as a verification case
// names them: "proj.1.wb_rate.1mi", "field.1.source_strength", "offax.1.wb.row7.col2",
// "track.1.start", ... (P, the road of the entry: 1, then one more per recalculation).
#pragma once

#include <cstdint>
#include <vector>

#include "common/answer_trail.h"
#include "record/record_json.h"

namespace tx::record {

// An object of key to shown string, in the order of the entries.
Json shownKeys(const std::vector<Json>& entries);

// The meteorology keys of road `road` ("met.2.wind_speed_10m", ...) from a summary object
// of value name to string, as an entry's meteorology holds it.
void addMeteorologyKeys(Json& shown, std::int64_t road, const Json& summary);

// The design-basis keys of road `road` ("basis.1.title", "basis.1.kr85", ...) from the
// values the accident screen showed.
void addDesignBasisKeys(Json& shown, std::int64_t road, const ShownResult& values);

}  // namespace tx::record
