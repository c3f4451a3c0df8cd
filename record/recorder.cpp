// The record of a run.
#include "record/recorder.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "common/vocabulary.h"
#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/viewer_arguments.h"
#include "platform/terminal/printer_sink.h"
#include "record/name_text.h"

namespace tx::record {
namespace {

// The formatted text must fit buf with its closing zero, 31 characters at most. The two formats
// used here give 19 and 16; a longer one needs a larger buffer.
std::string utcStamp(std::time_t t, const char* format) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

// The spool folder and the viewer's options of a "forms:DIR OPTION..." destination, read
// as the printer destination and the viewer read them; nothing for any other.
std::optional<forms::ViewerArguments> spoolOf(const RunFacts& facts) {
  const std::string& setting = facts.printer_setting;
  if (setting.rfind("forms:", 0) != 0) {
    return std::nullopt;
  }
  try {
    // Skips the six characters of "forms:". The first word is the folder and the rest are the
    // viewer's options.
    std::vector<std::string> words = settingWords(std::string_view(setting).substr(6));
    if (words.empty() || words[0].empty()) {
      return std::nullopt;
    }
    // A relative folder lies under files_dir: with "/data" there, "forms:out" gives "/data/out".
    // The test above has made sure that the word has a first character.
    if (words[0][0] != '/') {
      words[0] = facts.files_dir + "/" + words[0];
    }
    // Puts the option in front of its folder, so that the words read as the viewer's own command
    // line.
    words.insert(words.begin(), "--spool");
    return forms::parseViewerArguments(words, forms::pdfDefaults(facts.settings));
  } catch (const std::runtime_error&) {
    return std::nullopt;  // a setting the run refused at its start
  } catch (const forms::UsageError&) {
    return std::nullopt;
  }
}

// The file the spool saved a finished form as: the newest copy of its name, by the
// operator's clock or the machine's for a form without a date of its own. The name is
// made as the spool makes it, from the same bytes (the spool, another process, has
// nothing else), so that it is the spool's name whatever the bytes hold.
std::string spooledFile(const forms::PrinterStream& form, const std::string& folder,
                        Platform& platform) {
  std::vector<forms::FormClock> clocks;
  // A clock text that does not parse is left out, and the search goes on with the machine's clock
  // alone.
  if (auto c = forms::parseOperatorClock(platform.dateText() + " " + platform.timeText())) {
    clocks.push_back(*c);
  }
  clocks.push_back(forms::localClock(std::time(nullptr)));
  std::optional<std::filesystem::path> newest;
  std::filesystem::file_time_type newest_time{};
  for (const auto& clock : clocks) {
    const auto copy = forms::newestOwnCopy(forms::formBaseName(form, clock), folder);
    std::error_code missing;
    const auto written =
        copy ? std::filesystem::last_write_time(*copy, missing) : std::filesystem::file_time_type{};
    // A copy whose time cannot be read, for one because it has just been removed, is passed over.
    // On equal times the later clock in the list wins, which is the machine's.
    if (copy && !missing && (!newest || written >= newest_time)) {
      newest = copy;
      newest_time = written;
    }
  }
  return newest ? newest->string() : "";
}

// An optional fact that is unset, or an empty accident, leaves its member out instead of writing
// null or "", so a reader must test for the member first.
Json releaseJson(const ReleaseFacts& f) {
  Json j = {{"result_kind", recordText(f.kind)}};
  if (f.method) {
    j["source_method"] = recordText(*f.method);
  }
  j["height"] = recordText(f.height);
  j["duration_h"] = f.duration_h;
  if (f.duration_from) {
    j["duration_from"] = recordText(*f.duration_from);
  }
  j["iodine"] = recordText(f.iodine);
  if (!f.accident.empty()) {
    j["accident"] = f.accident;
  }
  Json source_term = Json::object();
  for (const auto& [name, value] : f.source_term) {
    source_term[name] = value;
  }
  j["source_term"] = std::move(source_term);
  return j;
}

// A printed form as its program handed it over before printing it: its kind and, where it
// handed them, the values it prints. A form no program announced is of no known kind.
Json formJson(const ShownForm& handed) {
  Json f = {{"kind", recordText(handed.kind)}};
  if (!handed.numbers.empty()) {
    Json shown = Json::object();
    for (const ShownNumber& n : handed.numbers) {
      shown[n.name] = n.shown;
    }
    f["shown"] = std::move(shown);
  }
  return f;
}

}  // namespace

std::string machineTimeUtc() {
  const auto now = std::chrono::system_clock::now();
  // The seconds and the milliseconds come from the one reading `now`; a second reading could fall
  // in the next second and give a time that jumps. The remainder of 1000 keeps three digits, as
  // ".042Z".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  char frac[8];
  std::snprintf(frac, sizeof frac, ".%03dZ", static_cast<int>(ms.count() % 1000));
  return utcStamp(std::chrono::system_clock::to_time_t(now), "%Y-%m-%dT%H:%M:%S") + frac;
}

std::string newRunId() {
  // The process number tells apart runs that start within the same second.
  return utcStamp(std::time(nullptr), "%Y%m%dT%H%M%SZ") + "-" + std::to_string(::getpid());
}

Recorder::Recorder(RunFacts facts, Common& common, Platform& platform)
    : facts_(std::move(facts)), common_(common), platform_(platform) {
  if (!facts_.record_path.empty()) {
    file_.emplace(facts_.record_path);
  }
  // The folder is kept even when spool_tables is off, since printed() needs it to find a form's
  // file; the summary sheets need both.
  if (const auto spool = spoolOf(facts_)) {
    spool_folder_ = spool->spool.folder;
    if (facts_.spool_tables) {
      sheets_.emplace(SheetStyle{facts_.forms_viewer, spool->spool.pdf.paper == forms::Paper::A4,
                                 spool->spool.pdf.black, spool->spool.pdf.drill_text,
                                 facts_.settings.plant_name});
    }
  }
  // Calling an empty std::function throws, so the real clock is filled in here and entryOf calls
  // machine_time without a test.
  if (!facts_.machine_time) {
    facts_.machine_time = machineTimeUtc;
  }
}

void Recorder::form(const ShownForm& form) {
  // Only the latest announcement is held. It waits here until printed() sees the form feed that
  // ends the form, and a second one before that replaces it.
  form_ = form;
}

// Builds the entry from the common block and the platform's clock as they stand at this call, so
// it has to run as the result is shown, before the program goes on and changes them.
Json Recorder::entryOf(const ShownResult& shown) {
  const Common& c = common_;
  Json e = Json::object();
  e["format"] = kRecordFormatVersion;
  // Counts from 1, and holds only because result() adds the id to ids_ after this call: with two
  // ids there, this entry is run_id-3.
  e["id"] = facts_.run_id + "-" + std::to_string(ids_.size() + 1);
  e["machine_time_utc"] = facts_.machine_time();
  e["operator_clock"] = {{"date", platform_.dateText()}, {"time", platform_.timeText()}};
  e["version"] = facts_.version;
  e["commit"] = facts_.commit;
  if (facts_.original_build) {
    e["original_build"] = {{"version", facts_.original_build->version},
                           {"commit", facts_.original_build->commit}};
  }
  e["drive_code"] = c.drive_code;
  e["display"] = c.colour() ? "colour" : "monochrome";
  e["printer"] = {
      {"connected", c.printing()},
      {"destination",
       facts_.printer_setting.empty() ? "file:PRINTER.PRN" : escapedName(facts_.printer_setting)}};
  e["road"] = c.trail.road;
  Json answers = Json::array();
  for (const Answer& a : c.trail.answers) {
    Json j = {{"name", a.name}, {"typed", a.typed}};
    if (a.value) {
      j["value"] = *a.value;
    }
    answers.push_back(std::move(j));
  }
  e["answers"] = std::move(answers);
  // What the meteorology made of the answers, as the screens show it.
  e["meteorology"] = {
      {"elevated_class", c.elevated_class},       {"ground_class", c.ground_class},
      {"elevated_sector", c.elevated_sector},     {"ground_sector", c.ground_sector},
      {"elevated_wind_m_s", c.elevated_wind_m_s}, {"ground_wind_m_s", c.ground_wind_m_s}};
  // The shown summary is added only when it was made on the road of this result; otherwise one
  // left from an earlier road would appear as part of this entry.
  if (c.trail.meteorology_road == c.trail.road) {
    Json summary = Json::object();
    for (const auto& [name, text] : c.trail.meteorology_shown) {
      summary[name] = text;
    }
    e["meteorology"]["summary"] = std::move(summary);
  }
  Json numbers = Json::object();
  for (const ShownNumber& n : shown.numbers) {
    // Keeps both the number and its printed text, since the text may be rounded.
    numbers[n.name] = {{"value", n.value}, {"shown", n.shown}};
  }
  Json texts = Json::object();
  for (const auto& [name, text] : shown.texts) {
    texts[name] = text;
  }
  e["result"] = {{"kind", recordText(shown.kind)},
                 {"title", shown.title},
                 {"numbers", std::move(numbers)},
                 {"texts", std::move(texts)}};
  if (shown.release) {
    e["release"] = releaseJson(*shown.release);
  }
  // Starts empty, so a result with nothing printed still has the member; printed() adds each form
  // to it.
  e["forms"] = Json::array();
  return e;
}

void Recorder::result(const ShownResult& shown) {
  // The entry in waiting goes out first, because the next line overwrites pending_ and it would be
  // lost.
  commit();
  pending_ = entryOf(shown);
  ids_.push_back((*pending_)["id"].get<std::string>());
  // Bytes of an unfinished form, and an announcement made before this result, belong to what came
  // earlier and must not be counted to this one.
  form_bytes_.clear();
  form_.reset();
}

void Recorder::updated(const ShownResult& update) {
  if (!pending_) {
    return;
  }
  Json texts = Json::object();
  for (const auto& [name, text] : update.texts) {
    texts[name] = text;
  }
  Json& result = (*pending_)["result"];
  if (!result.contains("steps")) {
    result["steps"] = Json::array();
  }
  // One update can stand for several steps but carries the texts of one. An update of 5 steps adds
  // one to "steps" and 4 to "steps_left_out"; once "steps" is full, all 5 go to the count.
  std::int64_t left_out = update.steps;
  if (static_cast<std::int64_t>(result["steps"].size()) < kPlumeStepsRecorded) {
    result["steps"].push_back(std::move(texts));
    --left_out;
  }
  if (left_out > 0) {
    // The count adds up over the updates, from 0 when the member is not there yet. A result with
    // no step left out has no such member.
    result["steps_left_out"] = result.value("steps_left_out", std::int64_t{0}) + left_out;
  }
}

void Recorder::printed(std::string_view bytes) {
  // A form may come in several calls. The bytes are gathered until a call holds a form feed, and
  // that whole call is taken as part of the form.
  const bool form_ends = bytes.find('\f') != std::string_view::npos;
  if (!pending_) {
    if (form_ends) {
      form_.reset();  // a form of no result (the meteorological form)
    }
    return;
  }
  form_bytes_.append(bytes);
  if (!form_ends) {
    return;
  }
  forms::PrinterStream printed;
  try {
    // Bytes that cannot be read as a form leave `printed` without pages, and are then dropped like
    // an empty form, so the run goes on.
    printed = forms::readPrinterStream(form_bytes_);
  } catch (const forms::FormsError&) {
    printed = {};
  }
  form_bytes_.clear();
  if (printed.pages.empty()) {
    // The announcement goes with the dropped form; kept, it would give its kind and values to the
    // next one.
    form_.reset();
    return;
  }
  Json f = formJson(form_.value_or(ShownForm{}));
  form_.reset();
  if (!spool_folder_.empty()) {
    // The "file" member is left out when no copy is found in the spool folder. The name is escaped
    // because a path may hold bytes that JSON cannot.
    if (const std::string file = spooledFile(printed, spool_folder_, platform_); !file.empty()) {
      f["file"] = escapedName(file);
    }
  }
  (*pending_)["forms"].push_back(std::move(f));
}

// Called for a new screen, a new result and the end of the run. The first call takes the entry in
// waiting, and further calls do nothing until the next result.
void Recorder::commit() {
  if (!pending_) {
    return;
  }
  Json entry = std::move(*pending_);
  // Moving the value out leaves the optional still set, so it is cleared by hand; otherwise the
  // next commit would write an emptied entry.
  pending_.reset();
  // Read before the append, which sets the count back to 0 when it succeeds. After two entries
  // that failed, the next one carries "missed_before" 2.
  if (file_ && file_->missedSinceWritten() > 0) {
    entry["missed_before"] = file_->missedSinceWritten();
  }
  // Taken over the entry without its "digest" but with "missed_before", so any member added to the
  // written entry must be set above this line. A checker has to take "digest" out before it
  // computes the same text.
  const std::string digest = digests_.next(entry.dump());
  entry["digest"] = digest;
  // The chain goes on from the last entry written, so that one not written shows only as
  // "missed_before".
  if (!file_ || file_->append(entry.dump())) {
    // A run without a record file moves the chain on with each entry too, so lastDigest() has a
    // value there as well.
    digests_.take(digest);
  }
  if (facts_.spool_tables) {
    // The tables, the sheets and on_entry get the entry even when the append failed; they do not
    // depend on the record file.
    TablesWritten written = writeSpoolTables(entry);
    table_files_ += written.files;
    for (std::string& why : written.failures) {
      table_failures_.push_back(std::move(why));
    }
  }
  if (sheets_) {
    sheets_->entry(entry);
  }
  if (on_entry) {
    on_entry(entry);
  }
}

std::string Recorder::finish() {
  // Comes before the counts are read, since the last entry may itself fail, and it also hands that
  // entry to the sheets before they are finished below.
  commit();
  std::string message;
  if (file_ && file_->missedInRun() > 0) {
    // The total is the entries made, written or not, as in "record: 2 of 7 entries not written",
    // with the first failure's reason only.
    message = "record: " + std::to_string(file_->missedInRun()) + " of " +
              std::to_string(ids_.size()) + " entries not written (" + file_->firstFailure() + ")";
  }
  if (!table_failures_.empty()) {
    // The line break goes in only when a message stands before this one, so the text neither
    // starts nor ends with an empty line of its own.
    message += (message.empty() ? "" : "\n") +
               ("spool tables: " + std::to_string(table_failures_.size()) + " of " +
                std::to_string(table_files_) + " not written (" + table_failures_.front() + ")");
  }
  if (sheets_) {
    if (const std::string sheets = sheets_->finish(); !sheets.empty()) {
      message += (message.empty() ? "" : "\n") + sheets;
    }
  }
  return message;
}

}  // namespace tx::record
