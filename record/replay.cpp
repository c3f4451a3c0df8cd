// Replaying a key log.
#include "record/replay.h"

#include <optional>

#include "common/basic_number.h"
#include "common/programs.h"
#include "platform/core/cp437.h"
#include "platform/core/headless.h"
#include "programs/program_table.h"
#include "record/recorder.h"

namespace tx::record {
namespace {

// How long a run that ended by itself may go on past the logged end in virtual time: the
// replay waits exactly as long as asked, the terminal at least as long, so a run that fits
// its log has ended by then.
constexpr std::int64_t kOverrunMicros = 10'000'000;

// Thrown from the platform when a run that a signal ended reaches the logged end.
struct SignalAtEnd {};

// The first key the screen refused on the way: its line, the question and, for a typed
// number, its bounds.
struct Refused {
  int line = 0;
  std::string what;
};

// The question the run waits at, in the operator's words: the cursor's row, or else the
// lowest row with text above the soft keys.
std::string waitingAt(const Screen& screen, const std::string& asking) {
  auto trimmed = [&](int row) {
    std::string text = screen.line(row);
    for (bool trimming = true; trimming;) {
      trimming = false;
      for (const std::string edge : {" ", "│"}) {
        if (text.rfind(edge, 0) == 0) {
          text.erase(0, edge.size());
          trimming = true;
        }
        if (text.size() >= edge.size() &&
            text.compare(text.size() - edge.size(), edge.size(), edge) == 0) {
          text.resize(text.size() - edge.size());
          trimming = true;
        }
      }
    }
    return text;
  };
  std::string text = trimmed(screen.row());
  for (int row = kRows - 1; text.empty() && row >= 1; --row) {
    text = trimmed(row);
  }
  return (asking.empty() ? "" : asking + ", ") + "the screen showing \"" + text + "\"";
}

// A number as the screen writes it, without the blanks around it.
std::string trimmedNumber(float value) {
  std::string text = plainNumber(value);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string keyText(const Key& k) {
  if (k.kind == Key::Kind::Function) {
    return "F" + std::to_string(k.fn);
  }
  if (const std::string_view name = controlKeyName(k.ch); !name.empty()) {
    return std::string(name);
  }
  return "\"" + cp437ToUtf8(k.ch) + "\"";
}

}  // namespace

ReplayResult replayKeyLog(const KeyLogContents& log) {
  HeadlessPlatform platform;
  platform.setWallClockMicros(log.header.wall_start_us);
  platform.files["DRIVE.TXC"] = driveConfigRecord(log.header.drive_code[0]);
  if (log.header.drive_code == "2") {
    for (const ProgramRow& row : kProgramRows) {
      if (row.disk == Disk::Second) {
        platform.drive_a.erase(std::string(row.name));
        platform.drive_b.insert(std::string(row.name));
      }
    }
  }
  std::int64_t at = 0;
  for (const LoggedKey& k : log.keys) {
    platform.waitMicros(k.micros_from_start - at);
    platform.key(k.key);
    at = k.micros_from_start;
  }
  platform.waitMicros(log.end_micros - at);
  const bool by_signal = log.ending.rfind("signal ", 0) == 0;
  // Past the last key, the run goes on until the logged end: a signal ends it there; a run
  // that ended by itself is given a little more, and no more.
  platform.refill = [&](HeadlessPlatform& p) {
    if (by_signal && p.nowMicros() >= log.end_micros) {
      throw SignalAtEnd{};
    }
    if (p.nowMicros() > log.end_micros + kOverrunMicros) {
      throw ScriptExhausted{};
    }
    return true;
  };

  Common common;
  common.closing_box_pause = log.header.format_version > kFirstKeyLogFormatVersion;
  RunFacts facts{"",
                 log.header.run_id,
                 log.header.version,
                 log.header.commit,
                 log.header.printer_setting,
                 log.header.files_dir,
                 {},
                 false};
  Recorder recorder(std::move(facts), common, platform);
  ReplayResult out;
  recorder.on_entry = [&out](const Json& e) { out.entries.push_back(e); };

  // Each key as it comes in; a beep between two keys is the screen refusing the first.
  std::size_t arrived = 0;
  std::size_t sounds_heard = 0;
  std::optional<Refused> refused;
  auto heardRefusal = [&] {
    for (; sounds_heard < platform.sounds.size(); ++sounds_heard) {
      const Note& n = platform.sounds[sounds_heard];
      if (!refused && arrived > 0 && n.hz == 800 && n.seconds == 0.25) {
        const LoggedKey& k = log.keys[arrived - 1];
        refused = Refused{k.line, "the screen refused the key " + keyText(k.key) + " at " +
                                      waitingAt(platform.screen(), common.trail.asking)};
      }
    }
  };
  platform.on_raw_key = [&](const Key&, std::int64_t) {
    heardRefusal();
    ++arrived;
  };
  common.trail.on_refused = [&](const RefusedAnswer& r) {
    if (!refused && arrived > 0) {
      refused =
          Refused{log.keys[arrived - 1].line,
                  "the screen refused " + r.name + " \"" + r.typed + "\": expected a number from " +
                      trimmedNumber(r.low) + " to " + trimmedNumber(r.high)};
    }
  };
  // A failure, named by the refused key that led to it where there was one.
  auto misfit = [&](int line, const std::string& what) {
    heardRefusal();
    if (refused) {
      return InputError(refused->line, refused->what + "; then " + what);
    }
    return InputError(line, what);
  };

  // Each result where the log has one, with the operator's clock as the run read it: the
  // terminal's clock runs on while the screens are drawn, the virtual one does not, and a
  // second may turn in between.
  std::size_t results = 0;
  common.trail.on_result = [&, record = common.trail.on_result](const ShownResult& shown) {
    if (results == log.results.size()) {
      throw misfit(arrived > 0 ? log.keys[arrived - 1].line : log.end_line,
                   "the run showed a result (" + shown.kind + ") after this key, at " +
                       waitingAt(platform.screen(), "") + ": the key log has none");
    }
    const LoggedResult& logged = log.results[results++];
    if (logged.kind != shown.kind) {
      throw misfit(logged.line,
                   "the run showed a result of kind " + shown.kind + ": expected " + logged.kind);
    }
    if (platform.dateText() != logged.date) {
      platform.setDate(logged.date);
    }
    if (platform.timeText() != logged.time) {
      platform.setTime(logged.time);
    }
    record(shown);
  };

  std::string ending;
  try {
    const RunResult run = runSystem(allPrograms(), common, platform);
    out.status = run.status;
    ending = "status " + std::to_string(run.status);
  } catch (const SignalAtEnd&) {
    ending = log.ending;
    out.status = 128 + std::stoi(log.ending.substr(7));
  } catch (const ScriptExhausted&) {
    throw misfit(log.end_line,
                 "the run waits for a key at " + waitingAt(platform.screen(), common.trail.asking) +
                     ", and the key log has none (it ends with \"" + log.ending + "\")");
  }
  recorder.finish();
  out.printed = platform.printed;
  const auto read = static_cast<std::size_t>(platform.keysRead());
  if (read < log.keys.size()) {
    throw misfit(log.keys[read].line,
                 "the run ended (" + ending + ") before this key: expected no more keys");
  }
  if (results < log.results.size()) {
    throw misfit(log.results[results].line, "the run ended (" + ending +
                                                ") without this result: expected a " +
                                                log.results[results].kind + " result");
  }
  if (ending != log.ending) {
    throw misfit(log.end_line,
                 "the run ended with \"" + ending + "\": expected \"" + log.ending + "\"");
  }
  return out;
}

}  // namespace tx::record
