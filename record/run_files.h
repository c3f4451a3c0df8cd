// What a run of TX_START leaves behind it: the record entries and the key log beside them.
#pragma once

#include <cstdint>
#include <string>

#include "common/common_block.h"
#include "platform/core/platform.h"
#include "record/key_log.h"
#include "record/recorder.h"

namespace tx::record {

class RunFiles {
 public:
  // `key_log` false: the record only (a replay or a case run makes no key log of its own).
  RunFiles(RunFacts facts, Common& common, Platform& platform, std::int64_t wall_start_us,
           bool key_log = true);
  ~RunFiles();

  Recorder& recorder() { return recorder_; }
  // Ends the record and the key log; `ending` is how the run ended ("status 0", "signal 2").
  // Returns the message for standard error, "" when all was written.
  std::string finish(const std::string& ending);

 private:
  Platform& platform_;
  Recorder recorder_;
  KeyLog key_log_;
  std::int64_t start_us_;
  bool finished_ = false;
};

}  // namespace tx::record
