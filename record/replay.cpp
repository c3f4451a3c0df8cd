// Replaying a key log.
#include "record/replay.h"

#include "app/program_table.h"
#include "platform/headless.h"
#include "record/recorder.h"

namespace tx::record {
namespace {

// The second disk's programs, on drive B: with drive code "2".
constexpr const char* kSecondDisk[] = {"TX_PROJ", "TX_BASIS", "TX_FIELD", "TX_OFFAX", "TX_TRACK"};

}  // namespace

ReplayResult replayKeyLog(const KeyLogContents& log, const std::string& record_path) {
  HeadlessPlatform platform;
  platform.setWallClockMicros(log.header.wall_start_us);
  platform.files["DRIVE.TXC"] = driveConfigRecord(log.header.drive_code[0]);
  if (log.header.drive_code == "2") {
    for (const char* p : kSecondDisk) {
      platform.drive_a.erase(p);
      platform.drive_b.insert(p);
    }
  }
  std::int64_t at = 0;
  for (const LoggedKey& k : log.keys) {
    platform.waitMicros(k.micros_from_start - at);
    platform.key(k.key);
    at = k.micros_from_start;
  }

  ReplayResult out;
  Common common;
  RunFacts facts{record_path,
                 log.header.run_id,
                 log.header.version,
                 log.header.commit,
                 log.header.printer_setting,
                 log.header.files_dir,
                 {},
                 false};
  Recorder recorder(std::move(facts), common, platform);
  recorder.on_entry = [&out](const Json& e) { out.entries.push_back(e); };

  std::string ending;
  try {
    const RunResult run = runSystem(allPrograms(), common, platform);
    out.status = run.status;
    ending = "status " + std::to_string(run.status);
  } catch (const ScriptExhausted&) {
    // The run waits for a key: where the operator ended it by a signal, that is the end.
    if (log.ending.rfind("signal ", 0) != 0) {
      recorder.finish();
      throw InputError(log.end_line,
                       "the run waits for a key that the key log does not have "
                       "(the log ends with \"" +
                           log.ending + "\")");
    }
    ending = log.ending;
    out.status = 128 + std::stoi(log.ending.substr(7));
  }
  recorder.finish();
  out.printed = platform.printed;
  const auto read = static_cast<std::size_t>(platform.keysRead());
  if (read < log.keys.size()) {
    throw InputError(log.keys[read].line, "the run ended (" + ending + ") before this key");
  }
  if (ending != log.ending) {
    throw InputError(log.end_line, "the run ended with \"" + ending + "\", the key log with \"" +
                                       log.ending + "\"");
  }
  return out;
}

}  // namespace tx::record
