// Reads a key log back for a replay, checking every line: the header and its version,
// each key with its time, the end line that a whole log has, and the digests that chain
// the lines. A log cut off (a run killed outright, a power loss) is read up to its last
// whole line, and says where it was cut.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "platform/core/keys.h"
#include "record/key_log.h"

namespace tx::record {

struct LoggedKey {
  std::int64_t micros_from_start;
  Key key;
  int line;
};

// A result the run showed: its kind and the operator's clock then.
struct LoggedResult {
  std::int64_t micros_from_start;
  std::string kind;
  std::string date;  // "MM-DD-YYYY"
  std::string time;  // "HH:MM:SS"
  int line;
};

// The latest time a key log holds, from the start and of the machine's clock at the start:
// the end of the year 9999 in microseconds, so that the replay's clock never overflows.
constexpr std::int64_t kLatestLoggedMicros = 253402300799999999;

struct KeyLogContents {
  KeyLogHeader header;
  std::vector<LoggedKey> keys;
  std::vector<LoggedResult> results;
  std::string ending;           // "status 0", "signal 2"; "" for a log cut off
  std::int64_t end_micros = 0;  // when the run ended, from the start (the last line's time
                                // for a log cut off)
  int end_line = 0;             // the end line, or the line where a log was cut off
  // A log without its end line (a run killed outright): the line where it was cut off,
  // and what was there (the end of the file, or a line cut short). 0 for a whole log.
  int cut_off_line = 0;
  std::string cut_off_how;
  // The digests: whether the lines carry them (format 2), the digest of the run's last
  // record entry (from the end line), and the first line whose digest does not follow
  // from the line before (an edited, removed or added line), 0 for none.
  bool digested = false;
  std::string record_digest;
  int broken_line = 0;
};

// Throws InputError naming the line: not UTF-8, not JSON, not a key log, an unknown
// version, a field of the wrong type, a number out of its range, a time going back, a
// key of no known kind, a result without its clock, an ending of no known kind, a line
// after the end, a line cut short before the last, or no line at all.
KeyLogContents readKeyLog(std::istream& in);

}  // namespace tx::record
