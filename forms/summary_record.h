// A summary sheet's projection taken from the record file (JSON Lines, entry format 1 as
// record/record.schema.json describes it): the projection entry with its results, the
// meteorology and source answers that led to it, and the off-centerline grids shown
// after it on the same road.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "forms/summary_projection.h"

namespace tx::forms {

constexpr int kRecordFormatRead = 1;

struct RecordedProjection {
  SummaryProjection projection;
  int unreadable_lines = 0;  // lines that are no JSON entry (a file edited by hand)
};

// The entry `id`, or without one the last projection of the record. Throws FormsError
// when there is no such entry, when it is no projection, when its format is not 1, or
// when its results are incomplete; `record_name` names the file in the message.
RecordedProjection projectionFromRecord(std::istream& record, const std::string& record_name,
                                        const std::optional<std::string>& id);

}  // namespace tx::forms
