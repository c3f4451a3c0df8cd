// A replay checked against the run's own record: the key log's digests, the chain of the
// run's record entries, and every entry and shown string the replay made against the
// entry of the same id. What must differ between a run and its replay is not compared:
// the machine time, the build stamps, the digests, the count of entries not written and
// the files a spool saved.
#pragma once

#include <string>
#include <vector>

#include "record/key_log_reader.h"
#include "record/record_reader.h"
#include "record/replay.h"

namespace tx::record {

struct ReplayCheck {
  std::string difference;          // the first, "" when the replay agrees with the record
  std::vector<std::string> notes;  // what could not be checked, and why
  std::size_t entries = 0;         // entries compared
  std::size_t shown = 0;           // shown strings compared
};

// What is left out of the comparison, as the command says it.
extern const char* const kNotCompared;

// The digests of the key log and of the run's entries in the record, before the replay:
// `log_name` and `record_name` name the files in the difference.
ReplayCheck checkDigests(const KeyLogContents& log, const RecordContents& record,
                         const std::string& log_name, const std::string& record_name);

// Then every entry of the run in the record against the replay's of the same id, and every
// entry of the replay the record lacks; the first difference goes into `check`.
void compareWithRecord(ReplayCheck& check, const KeyLogContents& log, const ReplayResult& replay,
                       const RecordContents& record, const std::string& record_name);

// The first place where two JSON values differ, as a path ("result/numbers/wb_rate.1mi/
// shown") with both values; "" when they are the same.
std::string firstDifference(const Json& replayed, const Json& recorded, const std::string& path);

}  // namespace tx::record
