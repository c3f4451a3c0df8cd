// Machine-readable results beside the spooled PDFs, taken from the record entry: each
// Emergency Director form gets a CSV of its table and a JSON of its entry, each
// off-centerline grid a CSV matrix, named like the form's PDF.
#pragma once

#include <string>

#include "record/record_json.h"

namespace tx::record {

// The CSV of a projection entry's table: distance, whole-body rate, dose and hours to the
// guide, child-thyroid rate, dose and hours.
std::string directorTableCsv(const Json& entry);
// The CSV matrix of a grid entry: one row per crosswind offset (miles, + to the left of
// the plume, - to the right), one column per downwind distance.
std::string gridCsv(const Json& entry);

// Writes the files for every spooled form of the entry. A file that cannot be written is
// left out: the PDF and the record are what count.
void writeSpoolTables(const Json& entry);

}  // namespace tx::record
