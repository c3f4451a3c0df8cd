// A summary sheet's projection taken from the entries of the record (as
// record/record.schema.json describes them, read by record/record_reader.h or handed over
// by the recorder): the projection entry with its results, the meteorology and source
// answers that led to it, and the off-centerline grids shown after it on the same road.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/record_json.h"
#include "summary/summary_projection.h"

namespace tx::forms {

// The entry `id`, or without one the last projection of the entries. Throws FormsError
// when there is no such entry, when it is no projection, or when its results are
// incomplete; `record_name` names the record in the message.
SummaryProjection projectionFromEntries(const std::vector<record::Json>& entries,
                                        const std::string& record_name,
                                        const std::optional<std::string>& id);

}  // namespace tx::forms
