// Fuzz target for the key log reader and the replay. The input is a key log.
//  - Reading either gives the log or refuses it with a line of the input; the replay of a
//    log read either runs or refuses it with a line; nothing else is thrown.
//  - A log read is whole (its end line) or cut off at a line past its last key; its times
//    never go back and stay within what the log may hold.
//  - The replay's entries carry digests chained from the first, and the replay agrees
//    with its own entries read back as the run's record.
#include <cstdint>
#include <sstream>
#include <string>

#include "common/input_error.h"
#include "fuzz/fuzz_check.h"
#include "record/digest_chain.h"
#include "record/key_log_reader.h"
#include "record/replay.h"
#include "record/replay_check.h"

namespace {

using namespace tx::record;
using tx::fuzz::check;

void checkRead(const KeyLogContents& log) {
  check(log.ending.empty() == (log.cut_off_line > 0), "a log is whole or cut off");
  std::int64_t last = 0;
  for (const LoggedKey& k : log.keys) {
    check(k.micros_from_start >= last && k.micros_from_start <= kLatestLoggedMicros,
          "key times go forward within the bound");
    check(k.line > 1 && k.line < log.end_line, "keys lie between the header and the end");
    last = k.micros_from_start;
  }
  check(log.end_micros >= last && log.end_micros <= kLatestLoggedMicros,
        "the end comes after the last key");
  check(log.header.wall_start_us >= 0 && log.header.wall_start_us <= kLatestLoggedMicros,
        "the clock at the start is within the bound");
}

void checkReplay(const KeyLogContents& log, const ReplayResult& replay) {
  RecordContents own;
  DigestCheck chain;
  int line = 0;
  for (const Json& e : replay.entries) {
    check(e.contains("digest") && chain.follows(e.dump()), "the replay's entries chain");
    own.entries.push_back({++line, e});
  }
  ReplayCheck agreed;
  compareWithRecord(agreed, log, replay, own, "own");
  check(agreed.difference.empty(), "a replay agrees with its own entries");
  check(agreed.entries == replay.entries.size(), "every entry is compared");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  KeyLogContents log;
  try {
    log = readKeyLog(in);
  } catch (const tx::InputError& e) {
    check(e.line >= 1, "a refusal names a line");
    return 0;
  }
  checkRead(log);
  try {
    checkReplay(log, replayKeyLog(log, {"fuzz", "fuzz"}));
  } catch (const tx::InputError& e) {
    check(e.line >= 1, "a misfit names a line");
  }
  return 0;
}
