// txreplay: runs a key log of TX_START again, headless, in virtual time, and writes what
// the run gave: the printer bytes, the record entries and the shown strings.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "common/output_text.h"
#include "common/version.h"
#include "record/record_file.h"
#include "record/replay.h"
#include "record/replay_check.h"
#include "record/shown_keys.h"

namespace {

tx::record::Build thisBuild() {
  return {std::string(tx::versionNumber()), std::string(tx::buildCommit())};
}

constexpr const char* kUsage =
    "usage: txreplay KEYLOG [--printer FILE] [--record FILE] [--json FILE] [--verify RECORD]\n"
    "       txreplay --help | --version\n"
    "Runs the key log of a TX_START run again, headless, with the clock as it was set, and\n"
    "gives the same forms and record entries. --printer writes the printer bytes to FILE,\n"
    "--record appends the record entries to FILE, --json writes the shown strings to FILE as\n"
    "one JSON line ({\"case\":...,\"shown\":{...}}); FILE \"-\" is standard output (for one\n"
    "of them). Without any of them the record entries go to standard output. --verify\n"
    "compares every entry and shown string of the replay with the run's own entries in\n"
    "RECORD and checks the digests of both files; exit 1 at the first difference. Nothing\n"
    "is written when the run does not fit the key log. See txreplay(1).\n";

struct Options {
  std::string keylog;
  std::string printer;
  std::string record;
  std::string json;
  std::string verify;
};

// Exit statuses: 0 the run fitted its key log and its outputs were written, 1 it did not
// or an output could not be written, 2 a bad command line.
int usageError(const std::string& message) {
  std::fprintf(stderr, "txreplay: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// A line for the operator's terminal: what it names from files is shown escaped.
void say(const std::string& message) {
  std::fprintf(stderr, "txreplay: %s\n", tx::terminalText(message).c_str());
}

int fail(const std::string& message) {
  say(message);
  return 1;
}

// The case name of a key log: its file name without ".keys.jsonl".
std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  for (const std::string ext : {".jsonl", ".keys"}) {
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
      name.resize(name.size() - ext.size());
    }
  }
  return name;
}

// Where a log cut off was replayed to, and which build replayed a run of another.
void sayWhatWasReplayed(const tx::record::KeyLogContents& log, const std::string& name) {
  if (log.cut_off_line > 0) {
    say(name + ": cut off at line " + std::to_string(log.cut_off_line) + " (" + log.cut_off_how +
        "): replayed up to its last whole key" +
        (log.keys.empty() ? std::string(" (none)")
                          : ", line " + std::to_string(log.keys.back().line)));
  }
  if (log.digested && log.broken_line > 0) {
    say(name + " line " + std::to_string(log.broken_line) +
        ": the digest does not follow from the line before (edited, or a line before it "
        "removed or added); replayed as it stands");
  }
  const tx::record::Build replaying = thisBuild();
  if (replaying != tx::record::Build{log.header.version, log.header.commit}) {
    say("replayed by " + replaying.version + " (commit " + replaying.commit +
        "); the run was made by " + log.header.version + " (commit " + log.header.commit + ")");
  }
}

// The run's own record, read for --verify, with a line for each entry passed over.
std::optional<tx::record::RecordContents> recordToVerify(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec) || !in) {
    return std::nullopt;
  }
  tx::record::RecordContents record = tx::record::readRecord(in, path, "txreplay");
  for (const std::string& warning : record.warnings) {
    say(warning);
  }
  return record;
}

// The end of --verify: 0 when the replay agrees with the record, 1 at the first difference.
int verdict(const tx::record::ReplayCheck& check) {
  for (const std::string& note : check.notes) {
    say(note);
  }
  if (!check.difference.empty()) {
    return fail("--verify: the replay does not agree with the run: " + check.difference);
  }
  say("--verify: the replay agrees with the run: " + std::to_string(check.entries) + " entries, " +
      std::to_string(check.shown) + " shown strings (not compared: " + tx::record::kNotCompared +
      ")");
  return 0;
}

// The entries appended to the record file, each on disk before the next; "" when all were.
std::string appendEntries(const std::string& path, const std::vector<tx::record::Json>& entries) {
  std::string lines;
  for (const auto& e : entries) {
    lines += e.dump() + "\n";
  }
  if (path == "-") {
    return tx::writeOutput(path, lines) ? "" : "standard output cannot be written";
  }
  tx::record::RecordFile file(path);
  for (const auto& e : entries) {
    if (!file.append(e.dump())) {
      return file.firstFailure();
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s\n", tx::versionText().c_str());
      return 0;
    }
    std::string* target = arg == "--printer"  ? &o.printer
                          : arg == "--record" ? &o.record
                          : arg == "--json"   ? &o.json
                          : arg == "--verify" ? &o.verify
                                              : nullptr;
    if (target) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        return usageError(arg + " needs a file");
      }
      if (!target->empty()) {
        return usageError(arg + " given twice");
      }
      *target = argv[++i];
    } else if (o.keylog.empty() && !arg.empty() && (arg[0] != '-' || arg == "-")) {
      o.keylog = arg;
    } else {
      return usageError("unexpected argument " + arg);
    }
  }
  if (o.keylog.empty()) {
    return usageError("no key log given");
  }
  if (o.printer.empty() && o.record.empty() && o.json.empty() && o.verify.empty()) {
    o.record = "-";
  }
  if (o.verify == "-") {
    return usageError("--verify needs a record file");
  }
  if ((o.printer == "-") + (o.record == "-") + (o.json == "-") > 1) {
    return usageError("only one of --printer, --record and --json can be \"-\"");
  }

  std::ifstream file;
  if (o.keylog != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(o.keylog, ec)) {
      return fail(o.keylog + ": is a folder, not a key log");
    }
    file.open(o.keylog, std::ios::binary);
    if (!file) {
      return fail(o.keylog + ": cannot be read: " + std::strerror(errno));
    }
  }
  std::istream& in = o.keylog == "-" ? std::cin : file;
  tx::record::KeyLogContents log;
  tx::record::ReplayResult run;
  std::optional<tx::record::RecordContents> record;
  tx::record::ReplayCheck check;
  try {
    log = tx::record::readKeyLog(in);
    if (!o.verify.empty()) {
      record = recordToVerify(o.verify);
      if (!record) {
        return fail(o.verify + ": cannot be read as a record");
      }
      // The digests first: an edited key log may not fit the dialogue at all.
      check = tx::record::checkDigests(log, *record, o.keylog, o.verify);
      if (!check.difference.empty()) {
        return verdict(check);
      }
    }
    run = tx::record::replayKeyLog(log, thisBuild());
  } catch (const tx::InputError& e) {
    return fail(o.keylog + ": " + e.what());
  }
  sayWhatWasReplayed(log, o.keylog);
  if (record) {
    tx::record::compareWithRecord(check, log, run, *record, o.verify);
    if (const int status = verdict(check); status != 0) {
      return status;
    }
  }
  if (!o.printer.empty() && !tx::writeOutput(o.printer, run.printed)) {
    return fail(o.printer + ": cannot be written");
  }
  if (!o.record.empty()) {
    if (const std::string failure = appendEntries(o.record, run.entries); !failure.empty()) {
      return fail(failure);
    }
  }
  if (!o.json.empty()) {
    const tx::record::Json line = {{"case", stemOf(o.keylog)},
                                   {"shown", tx::record::shownKeys(run.entries)}};
    if (!tx::writeOutput(o.json, line.dump() + "\n")) {
      return fail(o.json + ": cannot be written");
    }
  }
  return 0;
}
