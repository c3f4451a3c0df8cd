// A summary sheet's projection taken from the entries of the record (as
// record/record.schema.json describes them, read by record/record_reader.h or handed over
// by the recorder): the projection entry with its results, the meteorology and source
// answers that led to it, and the off-centerline grids shown after it on the same road.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "record/record_json.h"
#include "summary/summary_projection.h"

namespace tx::forms {

// Entries taken one at a time, in the record's order, keeping only what the sheet of one
// projection needs: the entry `id` (or without one the last projection), the field result
// of its run that led to it, and the off-centerline grids its run showed after it on the
// same road. Entries of other runs in between (another writer's) are passed over; what is
// kept is bounded by one run's entries whatever the record's size.
class ProjectionEntries {
 public:
  explicit ProjectionEntries(std::optional<std::string> id);
  void add(record::Json entry);
  // Throws FormsError when there is no such entry, when it is no projection, or when its
  // results are incomplete; `record_name` names the record in the message.
  SummaryProjection projection(const std::string& record_name) const;
  // The entry asked for by id has been found and nothing more of the record can belong
  // to it (its run has shown a result of another kind or road since).
  bool complete() const { return chosen_done_ && !open_; }

 private:
  std::optional<std::string> id_;
  std::vector<record::Json> entries_;               // the projection, then its grids
  std::optional<record::Json> field_;               // the field result that led to it
  std::map<std::string, record::Json> last_field_;  // by run, while the projection is to come
  bool open_ = false;                               // its grids may still come
  bool chosen_done_ = false;                        // the entry asked for by id has been found
};

// The entry `id`, or without one the last projection of the entries. Throws FormsError
// when there is no such entry, when it is no projection, or when its results are
// incomplete; `record_name` names the record in the message.
SummaryProjection projectionFromEntries(const std::vector<record::Json>& entries,
                                        const std::string& record_name,
                                        const std::optional<std::string>& id);

}  // namespace tx::forms
