// Tables beside the spooled forms.
#include "record/spool_tables.h"

#include <charconv>
#include <string_view>

#include "platform/files/owned_files.h"
#include "record/name_text.h"

namespace tx::record {
namespace {

constexpr std::string_view kDistances[] = {"0.3mi", "1mi", "2mi", "5mi", "10mi"};
constexpr std::string_view kDistanceMiles[] = {"0.3", "1", "2", "5", "10"};

// The shortest text that reads back as the same float.
std::string floatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string();
}

std::string valueOf(const Json& entry, const std::string& name) {
  const Json& numbers = entry["result"]["numbers"];
  const auto it = numbers.find(name);
  if (it == numbers.end() || !(*it)["value"].is_number()) {
    return "";
  }
  return floatText((*it)["value"].get<float>());
}

std::string withExtension(const std::string& pdf, const char* extension) {
  const std::size_t dot = pdf.rfind(".pdf");
  return (dot == std::string::npos ? pdf : pdf.substr(0, dot)) + extension;
}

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
  for (std::size_t d = 0; d < std::size(kDistances); ++d) {
    const std::string at = "." + std::string(kDistances[d]);
    csv += std::string(kDistanceMiles[d]);
    for (const char* column :
         {"wb_rate", "wb_dose", "hours_wb", "thyroid_rate", "thyroid_dose", "hours_thyroid"}) {
      csv += "," + valueOf(entry, column + at);
    }
    csv += "\n";
  }
  return csv;
}

std::string gridCsv(const Json& entry) {
  static constexpr std::string_view kOffsets[] = {
      "0", "0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.25", "2.5", "2.75", "3"};
  std::string csv = "offset_miles";
  for (auto miles : kDistanceMiles) {
    csv += "," + std::string(miles);
  }
  csv += "\n";
  // Top to bottom as printed: 3 miles to the left, the centerline, 3 miles to the right.
  for (int row = -12; row <= 12; ++row) {
    const std::size_t i = static_cast<std::size_t>(row < 0 ? -row : row);
    csv += (row < 0 ? "" : row > 0 ? "-" : "") + std::string(kOffsets[i]);
    for (auto d : kDistances) {
      csv += "," + valueOf(entry, "offset" + std::string(kOffsets[i]) + "." + std::string(d));
    }
    csv += "\n";
  }
  return csv;
}

TablesWritten writeSpoolTables(const Json& entry) {
  TablesWritten written;
  for (const Json& form : entry["forms"]) {
    const auto file = form.find("file");
    if (file == form.end() || file->get<std::string>().empty()) {
      continue;
    }
    const std::string pdf = unescapedName(file->get<std::string>());
    const std::string kind = form["kind"].get<std::string>();
    if (kind == "emergency-director") {
      writeFile(withExtension(pdf, ".csv"), directorTableCsv(entry), written);
      writeFile(withExtension(pdf, ".json"), entry.dump(2) + "\n", written);
    } else if (kind.rfind("off-centerline", 0) == 0) {
      writeFile(withExtension(pdf, ".csv"), gridCsv(entry), written);
    }
  }
  return written;
}

}  // namespace tx::record
