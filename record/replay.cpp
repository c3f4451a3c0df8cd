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
// its log has ended by then. A run cut off goes on as long past its last line, unless it
// waits for a key before.
constexpr std::int64_t kOverrunMicros = 10'000'000;

// Thrown from the platform when a run that a signal ended reaches the logged end, or a
// run cut off reaches the end of what its log holds.
struct StoppedAtEnd {};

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

// The headless platform as the run's machine was: its clock at the start, the drives of
// the drive code, the keys at their times and the idle time to the logged end.
void setUpMachine(HeadlessPlatform& platform, const KeyLogContents& log) {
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
}

// One replay: the run, what it showed and printed, and where it left the log's road.
class Replay final : private TrailListener {
 public:
  Replay(const KeyLogContents& log, const Build& replaying)
      : log_(log),
        recorder_(RunFacts{"",
                           log.header.run_id,
                           replaying.version,
                           replaying.commit,
                           log.header.printer_setting,
                           log.header.files_dir,
                           {},
                           false,
                           {},
                           Build{log.header.version, log.header.commit}},
                  common_, platform_) {
    setUpMachine(platform_, log_);
    common_.closing_box_pause = log.header.format_version > kFirstKeyLogFormatVersion;
    platform_.refill = [this](HeadlessPlatform& p) { return goOnPastTheLog(p); };
    recorder_.on_entry = [this](const Json& e) { out_.entries.push_back(e); };
    watchKeys();
  }

  ReplayResult run() {
    const std::string ending = runToItsEnd();
    recorder_.finish();
    out_.printed = platform_.printed;
    checkTheEnd(ending);
    return std::move(out_);
  }

 private:
  bool bySignal() const { return log_.ending.rfind("signal ", 0) == 0; }
  bool cutOff() const { return log_.cut_off_line > 0; }

  // Past the last key, the run goes on until the logged end: a signal ends it there; a run
  // that ended by itself is given a little more, and no more; a run cut off ends at its next
  // wait for a key.
  bool goOnPastTheLog(HeadlessPlatform& p) {
    if ((bySignal() && p.nowMicros() >= log_.end_micros) || (cutOff() && p.readingKey())) {
      throw StoppedAtEnd{};
    }
    if (p.nowMicros() - log_.end_micros > kOverrunMicros) {
      if (cutOff()) {
        throw StoppedAtEnd{};
      }
      throw ScriptExhausted{};
    }
    return true;
  }

  // Each key as it comes in; a beep between two keys is the screen refusing the first.
  void watchKeys() {
    platform_.on_raw_key = [this](const Key&, std::int64_t) {
      heardRefusal();
      ++arrived_;
    };
  }

  void refused(const RefusedAnswer& r) override {
    if (!refused_ && arrived_ > 0) {
      refused_ =
          Refused{log_.keys[arrived_ - 1].line,
                  "the screen refused " + r.name + " \"" + r.typed + "\": expected a number from " +
                      trimmedNumber(r.low) + " to " + trimmedNumber(r.high)};
    }
  }

  void heardRefusal() {
    for (; sounds_heard_ < platform_.sounds.size(); ++sounds_heard_) {
      const Note& n = platform_.sounds[sounds_heard_];
      if (!refused_ && arrived_ > 0 && n.kind == Note::Kind::Beep) {
        const LoggedKey& k = log_.keys[arrived_ - 1];
        refused_ = Refused{k.line, "the screen refused the key " + keyText(k.key) + " at " +
                                       waitingAt(platform_.screen(), common_.trail.asking)};
      }
    }
  }

  // A failure, named by the refused key that led to it where there was one.
  InputError misfit(int line, const std::string& what) {
    heardRefusal();
    if (refused_) {
      return InputError(refused_->line, refused_->what + "; then " + what);
    }
    return InputError(line, what);
  }

  // Each result where the log has one, with the operator's clock as the run read it: the
  // terminal's clock runs on while the screens are drawn, the virtual one does not, and a
  // second may turn in between. The record takes it next, with that clock.
  void result(const ShownResult& shown) override {
    if (results_ == log_.results.size() && cutOff()) {
      return;  // shown after the last whole line, with the clock as it runs
    }
    if (results_ == log_.results.size()) {
      throw misfit(arrived_ > 0 ? log_.keys[arrived_ - 1].line : log_.end_line,
                   "the run showed a result (" + std::string(recordText(shown.kind)) +
                       ") after this key, at " + waitingAt(platform_.screen(), "") +
                       ": the key log has none");
    }
    const LoggedResult& logged = log_.results[results_++];
    if (logged.kind != recordText(shown.kind)) {
      throw misfit(logged.line, "the run showed a result of kind " +
                                    std::string(recordText(shown.kind)) + ": expected " +
                                    logged.kind);
    }
    if (platform_.dateText() != logged.date) {
      platform_.setDate(logged.date);
    }
    if (platform_.timeText() != logged.time) {
      platform_.setTime(logged.time);
    }
  }

  // How the run ended: "status N", the logged signal, or "" where a log cut off ends.
  std::string runToItsEnd() {
    try {
      const RunResult run = runSystem(allPrograms(), common_, platform_);
      out_.status = run.status;
      return "status " + std::to_string(run.status);
    } catch (const StoppedAtEnd&) {
      if (cutOff()) {
        return "";
      }
      out_.status = 128 + std::stoi(log_.ending.substr(7));
      return log_.ending;
    } catch (const ScriptExhausted&) {
      throw misfit(log_.end_line, "the run waits for a key at " +
                                      waitingAt(platform_.screen(), common_.trail.asking) +
                                      ", and the key log has none (it ends with \"" + log_.ending +
                                      "\")");
    }
  }

  // The run took every key and showed every result of the log, and ended as it says.
  void checkTheEnd(const std::string& ending) {
    const auto read = static_cast<std::size_t>(platform_.keysRead());
    const std::string ended = ending.empty() ? "where the key log is cut off" : "(" + ending + ")";
    if (read < log_.keys.size()) {
      throw misfit(log_.keys[read].line,
                   "the run ended " + ended + " before this key: expected no more keys");
    }
    if (results_ < log_.results.size()) {
      throw misfit(log_.results[results_].line, "the run ended " + ended +
                                                    " without this result: expected a " +
                                                    log_.results[results_].kind + " result");
    }
    if (!cutOff() && ending != log_.ending) {
      throw misfit(log_.end_line,
                   "the run ended with \"" + ending + "\": expected \"" + log_.ending + "\"");
    }
  }

  const KeyLogContents& log_;
  HeadlessPlatform platform_;
  Common common_;
  Recorder recorder_;
  // The replay checks each result against the log before the record takes it.
  const Listening listening_{common_.trail, {this, &recorder_}};
  ReplayResult out_;
  std::size_t arrived_ = 0;
  std::size_t sounds_heard_ = 0;
  std::optional<Refused> refused_;
  std::size_t results_ = 0;
};

}  // namespace

ReplayResult replayKeyLog(const KeyLogContents& log, const Build& replaying) {
  return Replay(log, replaying).run();
}

}  // namespace tx::record
