// The record of a run: each result shown becomes one JSON Lines entry with the answers
// that led to it, the results as numbers and as shown, and the forms printed for it. An
// entry is written when the next screen starts (its forms printed by then), when the next
// result comes, or when the run ends. Nothing here ever stops the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/common_block.h"
#include "platform/core/platform.h"
#include "platform/settings/settings.h"
#include "record/digest_chain.h"
#include "record/record_file.h"
#include "record/record_json.h"
#include "record/spool_sheets.h"
#include "record/spool_tables.h"

namespace tx::record {

// A build of the system: its version and the commit it was built from.
struct Build {
  std::string version;
  std::string commit;
  bool operator==(const Build&) const = default;
};

// What the run is, besides the common block.
struct RunFacts {
  std::string record_path;      // the record file; "" keeps no record
  std::string run_id;           // "20261223T162530Z-12345": the entries are run_id-1, -2, ...
  std::string version;          // of the system
  std::string commit;           // it was built from
  std::string printer_setting;  // the printer destination as set ("" the default file)
  std::string files_dir;        // where the run writes, and a relative spool folder lies
  // The machine's time in UTC as "YYYY-MM-DDTHH:MM:SS.mmmZ"; the real clock when unset.
  std::function<std::string()> machine_time;
  // The CSV, JSON and summary sheet beside spooled forms (not for a replay, which spools
  // nothing).
  bool spool_tables = true;
  // The run's settings: the summary sheets' paper, ink, drill text and plant name.
  Settings settings{};
  // A replay: the build of the run replayed, kept in each entry beside this build's own.
  std::optional<Build> original_build{};
  // The form viewer (txforms) that draws the summary sheets beside spooled forms.
  std::string forms_viewer{};
};

// A run id from the machine's clock and the process: "YYYYMMDDTHHMMSSZ-PID".
std::string newRunId();
// "YYYY-MM-DDTHH:MM:SS.mmmZ" of the machine's clock now.
std::string machineTimeUtc();

// The record listens to the trail: its owner puts it in the trail's list of listeners.
class Recorder final : public TrailListener {
 public:
  Recorder(RunFacts facts, Common& common, Platform& platform);
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The entry in waiting is written, and the summary sheets in hand are drawn. Returns
  // the message for standard error when entries, tables or sheets could not be written in
  // this run (a line for each), else "".
  std::string finish();
  // The digest of the last entry written, "" before the first.
  const std::string& lastDigest() const { return digests_.last(); }
  // The ids of the entries made so far, written or not.
  const std::vector<std::string>& ids() const { return ids_; }
  // Each entry as made, written or not (replay and case runs read them from here).
  std::function<void(const Json&)> on_entry;

 private:
  void result(const ShownResult& shown) override;
  void updated(const ShownResult& update) override;
  void form(const ShownForm& form) override;
  void screen() override { commit(); }
  void printed(std::string_view bytes) override;
  void commit();
  Json entryOf(const ShownResult& shown);

  RunFacts facts_;
  Common& common_;
  Platform& platform_;
  std::string spool_folder_;  // "" for any other printer destination
  std::optional<RecordFile> file_;
  std::optional<SpoolSheets> sheets_;
  std::optional<Json> pending_;
  std::string form_bytes_;  // printer bytes since the last form feed
  // The form being printed, as its program handed it over before printing it.
  std::optional<ShownForm> form_;
  std::vector<std::string> ids_;
  int table_files_ = 0;                      // tables beside the spooled forms, in the run
  std::vector<std::string> table_failures_;  // why each one not written is not
  DigestChain digests_;
};

}  // namespace tx::record
