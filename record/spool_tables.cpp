// Tables beside the spooled forms.
#include "record/spool_tables.h"

#include <charconv>
#include <string_view>

#include "common/vocabulary.h"
#include "platform/files/owned_files.h"
#include "record/name_text.h"

namespace tx::record {
namespace {

// The distances as the tables' column heads give them, in miles.
constexpr std::string_view kDistanceColumns[] = {"0.3", "1", "2", "5", "10"};

// The shortest text that reads back as the same float.
std::string floatText(float v) {
  // A float's shortest form needs far fewer than 32 characters, so the empty text on an error is
  // only a fallback. to_chars adds no terminator, hence the string is built from the two ends.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string();
}

// Gives an empty cell when the number is absent or its value is not numeric. The lookups of
// "result" and "numbers" are unchecked on a const entry, so the caller must pass an entry that has
// both.
std::string valueOf(const Json& entry, const std::string& name) {
  const Json& numbers = entry["result"]["numbers"];
  const auto it = numbers.find(name);
  if (it == numbers.end() || !(*it)["value"].is_number()) {
    return "";
  }
  // Narrowing to float first keeps the cell short: a value held as 0.10000000149011612 comes out
  // as "0.1".
  return floatText((*it)["value"].get<float>());
}

// Cuts from the last ".pdf" on, so "a.pdf" becomes "a.csv"; a name without it just gets the
// extension added.
std::string withExtension(const std::string& pdf, const char* extension) {
  const std::size_t dot = pdf.rfind(".pdf");
  return (dot == std::string::npos ? pdf : pdf.substr(0, dot)) + extension;
}

// The file is counted before the attempt, so `files` includes those that end up in `failures`.
void writeFile(const std::string& path, const std::string& text, TablesWritten& written) {
  ++written.files;
  try {
    if (!writeWholeFile(path, text, Placing::ReplaceOwn)) {
      written.failures.push_back(path + " is taken by a file that is not the user's own");
    }
  } catch (const FileError& e) {
    written.failures.push_back(e.what());
  }
}

}  // namespace

std::string directorTableCsv(const Json& entry) {
  std::string csv =
      "distance_miles,whole_body_rate_mrem_h,whole_body_dose_mrem,whole_body_hours_to_pag,"
      "child_thyroid_rate_mrem_h,child_thyroid_dose_mrem,child_thyroid_hours_to_pag\n";
  // Distance keys and column heads are paired by index, so both lists must keep the same order and
  // length. The header line above must likewise follow the order of kDoseNumbers.
  for (std::size_t d = 0; d < std::size(kDistanceKeys); ++d) {
    csv += std::string(kDistanceColumns[d]);
    for (const DoseNumberWord& column : kDoseNumbers) {
      csv += "," + valueOf(entry, numberAt(column.number, d));
    }
    csv += "\n";
  }
  return csv;
}

std::string gridCsv(const Json& entry) {
  std::string csv = "offset_miles";
  for (auto miles : kDistanceColumns) {
    csv += "," + std::string(miles);
  }
  csv += "\n";
  // Top to bottom as printed: 3 miles to the left, the centerline, 3 miles to the right.
  for (int row = -12; row <= 12; ++row) {
    // The grid's numbers are kept by distance from the centerline, so rows -12 and 12 both read
    // index 12 and differ only in the sign written before the offset.
    const std::size_t i = static_cast<std::size_t>(row < 0 ? -row : row);
    csv += (row < 0 ? "" : row > 0 ? "-" : "") + std::string(kOffsetKeys[i]);
    for (std::size_t d = 0; d < std::size(kDistanceKeys); ++d) {
      csv += "," + valueOf(entry, gridNumberAt(i, d));
    }
    csv += "\n";
  }
  return csv;
}

TablesWritten writeSpoolTables(const Json& entry) {
  TablesWritten written;
  for (const Json& form : entry["forms"]) {
    const auto file = form.find("file");
    // A form that was not spooled has no file name, so there is nothing to put a table beside.
    if (file == form.end() || file->get<std::string>().empty()) {
      continue;
    }
    const std::string pdf = unescapedName(file->get<std::string>());
    // A kind this program does not know gives no value here, and such a form gets no table.
    const std::optional<FormKind> kind = fromRecordText<FormKind>(form["kind"].get<std::string>());
    if (kind == FormKind::EmergencyDirector) {
      writeFile(withExtension(pdf, ".csv"), directorTableCsv(entry), written);
      writeFile(withExtension(pdf, ".json"), entry.dump(2) + "\n", written);
    } else if (kind && isOffCenterline(*kind)) {
      writeFile(withExtension(pdf, ".csv"), gridCsv(entry), written);
    }
  }
  return written;
}

}  // namespace tx::record
