// Machine-readable results beside the spooled PDFs, taken from the record entry: each
// Emergency Director form gets a CSV of its table and a JSON of its entry, each
// off-centerline grid a CSV matrix, named like the form's PDF.
#pragma once

#include <string>
#include <vector>

#include "record/record_json.h"

namespace tx::record {

// The CSV of a projection entry's table: distance, whole-body rate, dose and hours to the
// guide, child-thyroid rate, dose and hours.
std::string directorTableCsv(const Json& entry);
// The CSV matrix of a grid entry: one row per crosswind offset (miles, + to the left of
// the plume, - to the right), one column per downwind distance.
std::string gridCsv(const Json& entry);

// What writing the tables of an entry came to: the files it was to write, and why each one
// that is not there could not be written.
struct TablesWritten {
  int files = 0;
  std::vector<std::string> failures;
};

// Writes the files for every spooled form of the entry, each whole or not at all (a file
// of the user's own of that name is replaced, another's never). A file that cannot be
// written is left out and said: the PDF and the record are what count.
TablesWritten writeSpoolTables(const Json& entry);

}  // namespace tx::record
