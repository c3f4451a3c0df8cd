// The files of a run.
#include "record/run_files.h"

#include <filesystem>

namespace tx::record {
namespace {

// Keeps the record of a run and, beside it in the same folder, its key log. The constructor hooks
// the platform's raw keys and lists this object before the recorder on the trail, so both see each
// result in that order. Times in the key log count from start_us_. finish must end the recorder
// first, because the key log closes with the recorder's ids and last digest.
std::string driveCode(Platform& platform) {
  const auto rec = platform.drives().readRecord("DRIVE.TXC", 50, 1);
  return rec ? rec->substr(3, 1) : "";
}

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent path, and "." then stands for the current folder.
  return folder.empty() ? "." : folder;
}

}  // namespace

void checkRunFiles(const std::string& record_path) {
  RecordFile(record_path).open();
  checkKeyLogFolder(folderOf(record_path));
}

RunFiles::RunFiles(RunFacts facts, Common& common, Platform& platform, std::int64_t wall_start_us,
                   bool key_log)
    : platform_(platform),
      recorder_(facts, common, platform),
      key_log_(key_log && !facts.record_path.empty() ? folderOf(facts.record_path) : std::string(),
               KeyLogHeader{facts.run_id, wall_start_us, driveCode(platform), facts.printer_setting,
                            facts.files_dir, facts.version, facts.commit}),
      start_us_(platform.nowMicros()) {
  if (key_log) {
    platform_.on_raw_key = [this](const Key& k, std::int64_t now_us) {
      key_log_.key(k, now_us - start_us_);
    };
  }
  listening_.emplace(common.trail, key_log ? std::vector<TrailListener*>{this, &recorder_}
                                           : std::vector<TrailListener*>{&recorder_});
}

void RunFiles::result(const ShownResult& shown) {
  key_log_.result(shown.kind, platform_.dateText() + " " + platform_.timeText(),
                  platform_.nowMicros() - start_us_);
}

RunFiles::~RunFiles() {
  // The callback holds `this` while the platform belongs to the caller, so it must go even when
  // finish was never called.
  platform_.on_raw_key = nullptr;
}

std::string RunFiles::finish(const std::string& ending) {
  // A second call writes nothing and returns "", whatever the first one returned.
  if (finished_) {
    return "";
  }
  finished_ = true;
  platform_.on_raw_key = nullptr;
  std::string message = recorder_.finish();
  key_log_path_ = key_log_.finish(ending, platform_.nowMicros() - start_us_, recorder_.ids(),
                                  recorder_.lastDigest());
  if (!key_log_.failure().empty()) {
    message += (message.empty() ? "" : "\n") + ("key log: " + key_log_.failure());
  }
  return message;
}

}  // namespace tx::record
