// txreplay: runs a key log of TX_START again, headless, in virtual time, and writes what
// the run gave: the printer bytes, the record entries and the shown strings.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "record/replay.h"
#include "record/shown_keys.h"

namespace {

// Printed to standard output for --help and to standard error after a wrong command line.
constexpr const char* kUsage =
    "usage: txreplay KEYLOG [--printer FILE] [--record FILE] [--json FILE]\n"
    "Runs the key log of a TX_START run again, headless, with the clock as it was set, and\n"
    "gives the same forms and record entries. --printer writes the printer bytes, --record\n"
    "appends the record entries, --json writes the shown strings as one JSON line\n"
    "({\"case\":..., \"shown\":{...}}). \"-\" is standard output.\n";

// Returns 1, the exit code of a run that failed; wrong usage gives 2 instead.
int fail(const std::string& message) {
  std::fprintf(stderr, "txreplay: %s\n", message.c_str());
  return 1;
}

// An open that fails leaves the stream in its failed state, so the write and the flush report it
// without a check of their own. The flush matters: without it, an error such as a full disk could
// surface only after true was returned.
bool writeTo(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is taken. The
// endings are tried in turn, so "a.keys.jsonl" loses both and becomes "a"; a name that is nothing
// but an ending is kept.
std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  for (const char* ext : {".jsonl", ".keys"}) {
    const std::string e = ext;
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
      name.resize(name.size() - e.size());
    }
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keylog, printer, record, json;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Points at the string that the option's value goes into; null means the argument is not one
    // of these options.
    std::string* target = arg == "--printer"  ? &printer
                          : arg == "--record" ? &record
                          : arg == "--json"   ? &json
                                              : nullptr;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (target) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "txreplay: %s needs a file\n%s", arg.c_str(), kUsage);
        return 2;
      }
      *target = argv[++i];
    } else if (keylog.empty() && (arg.empty() || arg[0] != '-')) {
      // Only the first argument without a leading dash is the key log. "-" is refused here, as the
      // log is not read from standard input.
      keylog = arg;
    } else {
      std::fprintf(stderr, "txreplay: unexpected argument %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (keylog.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::ifstream in(keylog, std::ios::binary);
  if (!in) {
    return fail(keylog + ": cannot be read");
  }
  try {
    const tx::record::KeyLogContents log = tx::record::readKeyLog(in);
    // The replay writes the record entries itself and takes a path, so "-" is turned into the
    // device file. The printer bytes and shown strings are written only after the run has ended.
    const tx::record::ReplayResult run =
        tx::record::replayKeyLog(log, record == "-" ? "/dev/stdout" : record);
    if (!printer.empty() && !writeTo(printer, run.printed)) {
      return fail(printer + ": cannot be written");
    }
    if (!json.empty()) {
      const tx::record::Json line = {{"case", stemOf(keylog)},
                                     {"shown", tx::record::shownKeys(run.entries)}};
      if (!writeTo(json, line.dump() + "\n")) {
        return fail(json + ": cannot be written");
      }
    }
    // The closing line goes to standard error, so that standard output holds only what was asked
    // for with "-".
    std::fprintf(stderr, "txreplay: %s: %zu keys, %zu record entries, %zu printer bytes, %s\n",
                 keylog.c_str(), log.keys.size(), run.entries.size(), run.printed.size(),
                 log.ending.c_str());
  } catch (const tx::record::InputError& e) {
    return fail(keylog + ": " + e.what());
  }
  return 0;
}
