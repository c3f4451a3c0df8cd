// What a run of TX_START leaves behind it: the record entries and the key log beside them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/common_block.h"
#include "platform/core/platform.h"
#include "record/key_log.h"
#include "record/recorder.h"

namespace tx::record {

// Whether the run can keep its record at `record_path` and its key log beside it: the
// record is opened (made when missing) and a temporary made and removed beside it. Throws
// tx::FileError naming the file and what is wrong (a link, a named pipe, no permission).
void checkRunFiles(const std::string& record_path);

// The record and the key log listen to the trail, in that list: the key log's line of each
// result is written before the record takes it.
class RunFiles : private TrailListener {
 public:
  // `key_log` false: the record only (a replay or a case run makes no key log of its own).
  RunFiles(RunFacts facts, Common& common, Platform& platform, std::int64_t wall_start_us,
           bool key_log = true);
  ~RunFiles();

  Recorder& recorder() { return recorder_; }
  // Ends the record and the key log; `ending` is how the run ended ("status 0", "signal 2").
  // Returns the message for standard error, "" when all was written.
  std::string finish(const std::string& ending);
  // Where the key log was left once finished, "" when none was kept.
  const std::string& keyLogPath() const { return key_log_path_; }

 private:
  Platform& platform_;
  Recorder recorder_;
  KeyLog key_log_;
  std::int64_t start_us_;
  bool finished_ = false;
  std::string key_log_path_;
  std::optional<Listening> listening_;  // declared last: it ends before what it lists

  // Each result with the clock the record gives it, so that a replay reads it the same.
  void result(const ShownResult& shown) override;
};

}  // namespace tx::record
