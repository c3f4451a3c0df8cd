// Reads a key log back for a replay, checking every line: the header and its version,
// each key with its time, and the end line that a whole log has.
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

struct KeyLogContents {
  KeyLogHeader header;
  std::vector<LoggedKey> keys;
  std::vector<LoggedResult> results;
  std::string ending;           // "status 0", "signal 2"
  std::int64_t end_micros = 0;  // when the run ended, from the start
  int end_line = 0;
};

// Throws InputError naming the line: not UTF-8, not JSON, not a key log, an unknown
// version, a time going back, a key of no known kind, a result without its clock, an
// ending of no known kind, a line after the end, a last line cut short, or no end.
KeyLogContents readKeyLog(std::istream& in);

}  // namespace tx::record
