// A key log run again on the headless platform: the keys at their times in virtual time,
// the machine's clock as it was at the start (so the operator's clock is set as it was),
// the drives of the logged drive code. The same programs give the same screens, forms and
// record entries; each entry names the build that replayed it and the build of the run.
#pragma once

#include <string>
#include <vector>

#include "record/key_log_reader.h"
#include "record/record_json.h"
#include "record/recorder.h"

namespace tx::record {

struct ReplayResult {
  std::string printed;        // every printer byte
  std::vector<Json> entries;  // the record entries, as made
  int status = 0;             // the run's exit status, as TX_START gave it (none when cut off)
};

// Runs the log with the build `replaying` (its version and commit). Throws InputError
// naming the line when the run does not fit the log: it waits for a key the log does not
// have, ends before the log's last key, or ends otherwise than the log says; where the
// screen refused a key on the way, the error names that key. A run never goes on past the
// logged end by more than a few seconds of virtual time. A log cut off is run up to its
// last whole key and ends where the run next waits for a key.
ReplayResult replayKeyLog(const KeyLogContents& log, const Build& replaying);

}  // namespace tx::record
