// Fuzz target for the record reader, up to the summary sheet's words. The input is a
// record file.
//  - Reading keeps each line that is an entry and passes over each other line with one
//    warning naming it; nothing is thrown.
//  - The shown strings of the entries are made whatever their shape; the digests of the
//    first entry's run are checked, and two entries compared, as txreplay --verify does:
//    an entry never differs from itself.
//  - The projection of the last projection entry is made, or refused with FormsError, and
//    the sheet's words of a projection made are written; nothing else is thrown.
#include <cstdint>
#include <sstream>
#include <string>

#include "forms/forms_error.h"
#include "fuzz/fuzz_check.h"
#include "record/record_reader.h"
#include "record/replay_check.h"
#include "record/shown_keys.h"
#include "summary/summary_record.h"
#include "summary/summary_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tx::fuzz::check;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const tx::record::RecordContents record = tx::record::readRecord(in, "fuzz", "fuzz");
  std::size_t lines = 0;  // those that are not blank
  std::istringstream again(text);
  for (std::string line; std::getline(again, line);) {
    lines += line.find_first_not_of(" \t\r") != std::string::npos;
  }
  check(record.entries.size() + record.warnings.size() == lines,
        "every line is an entry or passed over with a warning");
  std::vector<tx::record::Json> entries;
  for (const auto& e : record.entries) {
    entries.push_back(e.entry);
  }
  const tx::record::Json shown = tx::record::shownKeys(entries);
  check(shown.is_object(), "the shown strings are made");
  if (!entries.empty()) {
    tx::record::KeyLogContents log;
    const std::string id = entries.front()["id"].get<std::string>();
    log.header.run_id = id.substr(0, id.rfind('-'));
    log.digested = true;
    tx::record::checkDigests(log, record, "log", "fuzz");
    check(tx::record::firstDifference(entries.front(), entries.front(), "").empty(),
          "an entry does not differ from itself");
    tx::record::firstDifference(entries.front(), entries.back(), "");
  }
  try {
    const tx::forms::SummaryProjection projection =
        tx::forms::projectionFromEntries(entries, "fuzz", std::nullopt);
    const tx::forms::SheetWords words = tx::forms::sheetWords(projection);
    check(!words.headline.empty(), "a projection's sheet has its headline");
  } catch (const tx::forms::FormsError&) {
  }
  return 0;
}
