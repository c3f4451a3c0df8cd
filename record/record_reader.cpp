// Reading a record file back.
#include "record/record_reader.h"

#include "common/text.h"

namespace tx::record {
namespace {

// getline takes off only the line feed, so the carriage return of a line ended "\r\n" counts as
// blank too, as does an empty line.
bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Why the line is no entry of this format, "" when it is one.
std::string fault(const std::string& text, bool ends_the_file_unended, const std::string& reader,
                  Json& entry) {
  if (!validUtf8(text)) {
    return "not UTF-8 text";
  }
  // The third argument turns exceptions off: text that does not parse comes back as a discarded
  // value, tested next.
  entry = Json::parse(text, nullptr, false);
  if (entry.is_discarded()) {
    // The missing line end only changes the wording. A last line without one that still parses is
    // taken as a whole entry.
    return ends_the_file_unended ? "cut short (the file ends inside the entry)" : "not JSON";
  }
  const auto id = entry.is_object() ? entry.find("id") : entry.end();
  // The id is checked before the format because the format's warning quotes it as text.
  if (!entry.is_object() || id == entry.end() || !id->is_string()) {
    return "no record entry (an entry is an object with its \"id\")";
  }
  const auto format = entry.find("format");
  // The type test guards the get calls after it. Formats 1 and 2 pass; 3, "2", 2.0 or no format at
  // all is refused, and the warning shows the value as found.
  if (format == entry.end() || !format->is_number_integer() ||
      format->get<std::int64_t>() < kOldestRecordFormatVersion ||
      format->get<std::int64_t>() > kRecordFormatVersion) {
    return "the entry " + id->get<std::string>() + " is of record format " +
           (format == entry.end() ? std::string("(none)") : format->dump()) + "; this " + reader +
           " reads formats " + std::to_string(kOldestRecordFormatVersion) + " to " +
           std::to_string(kRecordFormatVersion);
  }
  return "";
}

}  // namespace

RecordLine readRecordLine(const std::string& text, int number, bool unended,
                          const std::string& file_name, const std::string& reader) {
  RecordLine line;
  // A blank line is no fault, so it returns with neither entry nor warning.
  if (blank(text)) {
    return line;
  }
  Json entry;
  const std::string why = fault(text, unended, reader, entry);
  if (why.empty()) {
    line.entry = std::move(entry);
  } else {
    line.warning = file_name + " line " + std::to_string(number) + ": " + why + "; skipped";
  }
  return line;
}

RecordContents readRecord(std::istream& in, const std::string& file_name,
                          const std::string& reader) {
  RecordContents contents;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank and refused lines are counted too, so the number in a warning or an entry is the
    // line's true place in the file.
    ++number;
    // getline stops at the end of the file as well as at a line end.
    RecordLine line = readRecordLine(text, number, in.eof(), file_name, reader);
    if (line.entry) {
      contents.entries.push_back({number, std::move(*line.entry)});
    } else if (!line.warning.empty()) {
      contents.warnings.push_back(std::move(line.warning));
    }
  }
  return contents;
}

}  // namespace tx::record
