// Reads a record file back: every line that is a whole entry of the format this system
// writes. A line someone broke by hand (not UTF-8, not JSON, cut short at the end of the
// file, no entry, another format version) is passed over with one warning naming the
// file and the line; the file itself is only read, never written.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "record/record_json.h"

namespace tx::record {

struct RecordEntry {
  int line = 0;  // from 1
  Json entry;
};

struct RecordContents {
  std::vector<RecordEntry> entries;
  // "FILE line N: why; skipped", one for each line passed over.
  std::vector<std::string> warnings;
};

// One line of a record file (without its line end): its entry, or the warning why it is
// none ("FILE line N: why; skipped"); neither for a blank line. `unended` says the line
// ends the file without a line end.
struct RecordLine {
  std::optional<Json> entry;
  std::string warning;
};
RecordLine readRecordLine(const std::string& text, int number, bool unended,
                          const std::string& file_name, const std::string& reader);

// `file_name` names the file in the warnings; `reader` names the program that reads it
// ("txforms") in the warning of an entry of another format.
RecordContents readRecord(std::istream& in, const std::string& file_name,
                          const std::string& reader);

}  // namespace tx::record
