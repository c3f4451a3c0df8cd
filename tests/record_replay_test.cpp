// The key log and its replay: a headless run of TX_START leaves a key log whose replay gives
// the same printer bytes and record entries (machine time aside); a key log that is cut
// short, not UTF-8, of another version, or that drives the dialogue where it does not fit
// stops with the line and what was expected, and never hangs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "record/replay.h"
#include "record/run_files.h"
#include "tests/forms_run_program.h"
#include "tests/record_entries.h"
#include "tests/support/files.h"
#include "tests/support/road.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using record::Json;

// 1990-06-15 21:15:00 UTC and 0.4 s, the machine's clock at the start of each run here.
constexpr std::int64_t kWallStartUs = 645484500400000;

using test::entriesIn;

// A fresh folder of its own for each test.
fs::path freshFolder(const std::string& name) {
  return test::freshFolder("tx_replay_test", name);
}

Json withoutMachineTime(Json entry) {
  entry.erase("machine_time_utc");
  return entry;
}

// The only key log in `dir`.
fs::path keyLogIn(const fs::path& dir) {
  fs::path found;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    if (name.size() > 11 && name.compare(name.size() - 11, 11, ".keys.jsonl") == 0) {
      EXPECT_TRUE(found.empty()) << "two key logs in " << dir;
      found = f.path();
    }
  }
  return found;
}

record::KeyLogContents readLog(const std::string& text) {
  std::istringstream in(text);
  return record::readKeyLog(in);
}

// From TX_START to the worked example's result screen, monochrome, the printer on: clock
// set to 06/15/90 21:15; wind from 90 at 10 mph aloft, from 45 at 5 mph at 10 m, class D
// both levels; stack monitor channel A 1000 counts/s, 100000 cfm, factor 150, 0 hours;
// duration not known.
void workedExample(HeadlessPlatform& p) {
  p.keys(" N").line("06/15/90").line("21:15").keys("x1Y").wait(2).keys(" ");
  p.keys(" ").line("90").line("45").line("10").line("5").keys("1DYY");
  p.keys(" N1").keys("1").line("1000").keys("Y").line("100000").line("150").line("1");
  p.keys("N");
}

struct RecordedRun {
  fs::path dir;
  std::string printed;
  std::vector<Json> entries;  // as the record file holds them
  record::KeyLogContents log;
};

// Runs the road of `keys` as TX_START does, with the record and the key log in `dir`; a
// road that stops at a key it does not have ends there as if by `signal`.
RecordedRun recordedRun(const std::string& name, const std::function<void(HeadlessPlatform&)>& keys,
                        int signal = 0) {
  RecordedRun out{freshFolder(name), {}, {}, {}};
  test::Road road;
  road.platform.setWallClockMicros(kWallStartUs);
  keys(road.platform);
  {
    record::RunFiles files(
        record::RunFacts{
            (out.dir / "record.jsonl").string(), "19900615T211500Z-7", "1.0.0", "abc", "", "", {}},
        road.common, road.platform, kWallStartUs);
    road.run();
    EXPECT_EQ(road.ended, signal == 0) << road.screen();
    files.finish(road.ended ? "status " + std::to_string(road.result.status)
                            : "signal " + std::to_string(signal));
  }
  out.printed = road.platform.printed;
  out.entries = entriesIn(out.dir / "record.jsonl");
  std::ifstream in(keyLogIn(out.dir));
  out.log = record::readKeyLog(in);
  return out;
}

void expectSameRun(const RecordedRun& run, const record::ReplayResult& replay) {
  EXPECT_TRUE(run.printed == replay.printed) << "the printer bytes differ";
  ASSERT_EQ(replay.entries.size(), run.entries.size());
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    EXPECT_EQ(withoutMachineTime(replay.entries[i]).dump(),
              withoutMachineTime(run.entries[i]).dump());
  }
}

// The worked example to the stop: the Emergency Director form, the grids, the plume
// display and its hardcopies, and a recalculation with new meteorology.
TEST(Replay, WorkedExampleGivesTheSameFormsAndEntries) {
  const RecordedRun run = recordedRun("worked", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" Y Y Y Y ").line("21:00").wait(1).fkey(2).wait(1).keys("  R");
    p.keys("2").line("90").line("270").line("10").line("5").keys("2").line("-2.9").line("-0.97");
    p.keys("Y").wait(3).keys(" NNS");
  });
  ASSERT_EQ(run.entries.size(), 5u);
  EXPECT_EQ(run.entries[0]["result"]["kind"], "projection");
  EXPECT_EQ(run.entries[3]["result"]["kind"], "plume-display");
  EXPECT_EQ(run.entries[4]["road"], 2);
  EXPECT_NE(run.printed.find("EMERGENCY DIRECTOR"), std::string::npos);
  EXPECT_EQ(run.log.ending, "status 0");

  const record::ReplayResult replay = record::replayKeyLog(run.log);
  EXPECT_EQ(replay.status, 0);
  expectSameRun(run, replay);
}

// The terminal's clock runs on while a result is drawn and the virtual one does not: the
// replay takes the operator's clock of each result from the log, and keeps it from there.
TEST(Replay, EachResultHasTheClockTheRunGaveIt) {
  const RecordedRun run = recordedRun("clock", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" NNS");
  });
  std::ifstream file(keyLogIn(run.dir));
  std::string text{std::istreambuf_iterator<char>(file), {}};
  const std::size_t clock = text.find("\"clock\":\"") + 9;
  ASSERT_EQ(text.substr(clock, 11), "06-15-1990 ");
  text.replace(clock + 11, 8, "21:16:30");
  const record::ReplayResult replay = record::replayKeyLog(readLog(text));
  ASSERT_EQ(replay.entries.size(), 1u);
  EXPECT_EQ(replay.entries[0]["operator_clock"]["time"], "21:16:30");
  EXPECT_NE(replay.printed.find("Time:  \x1br\x01"
                                "21:16"),
            std::string::npos)
      << "the form printed after the result has the clock from there on";
}

// Keys typed ahead with no time between them, a typing slip the screen refused, and a run
// ended by a signal at the plume display long after the last key: the replay is the run.
TEST(Replay, TypedAheadRefusedAndSignalledRunsReplayAsTheyRan) {
  const RecordedRun run = recordedRun(
      "signalled",
      [](HeadlessPlatform& p) {
        p.keys(" N06/15/90\r21:15\rx1Y").wait(2).keys("  ");
        p.line("9O").line("90").keys("45\r10\r5\r1DYY N11").line("1000");
        p.keys("Y100000\r150\r1\rN").keys(" NY").line("21:00").wait(30);
      },
      15);
  ASSERT_EQ(run.entries.size(), 2u);
  EXPECT_EQ(run.entries[1]["result"]["kind"], "plume-display");
  EXPECT_EQ(run.log.ending, "signal 15");

  const record::ReplayResult replay = record::replayKeyLog(run.log);
  EXPECT_EQ(replay.status, 128 + 15);
  expectSameRun(run, replay);
}

// --- Key logs that do not fit ------------------------------------------------------------

const std::string kHeader =
    R"({"format":"torvex-keylog","version":1,"run":"19900615T211500Z-7",)"
    R"("wall_start_us":645484500400000,"drive_code":"3","printer":"","files_dir":""})"
    "\n";

// One key line per character of `keys` (UTF-8), a tenth of a second apart from `from_t`.
std::string keyLines(std::string_view keys, std::int64_t from_t = 100000) {
  std::string lines;
  std::int64_t t = from_t;
  for (std::size_t i = 0; i < keys.size(); t += 100000) {
    const std::size_t n = (static_cast<unsigned char>(keys[i]) & 0xE0) == 0xE0 ? 3 : 1;
    lines += Json{{"t", t}, {"ch", std::string(keys.substr(i, n))}}.dump() + "\n";
    i += n;
  }
  return lines;
}

std::string endLine(const std::string& ending, std::int64_t t) {
  return Json{{"t", t}, {"end", ending}}.dump() + "\n";
}

// A log of `keys`, ended a second after the last one.
std::string logOf(std::string_view keys, const std::string& ending = "status 0") {
  return kHeader + keyLines(keys) + endLine(ending, 1100000 + 100000 * keys.size());
}

// The keys of the start-up to the meteorological introduction: the date as the machine
// has it, monochrome, no printer.
const char* const kStartUp = " Yx1Nx";

struct Misfit {
  const char* what;
  std::string log;
  int line;
  std::string message;  // a part of the error
};

// The text of `log` with its end line replaced by `lines`.
std::string beforeEnd(const std::string& log, const std::string& lines) {
  return log.substr(0, log.rfind("{\"t\"")) + lines;
}

// The text of `log` with its first result line replaced by `line`.
std::string resultReplaced(const std::string& log, const std::string& line) {
  const std::size_t at = log.rfind('\n', log.find("\"result\"")) + 1;
  return log.substr(0, at) + line + log.substr(log.find('\n', at) + 1);
}

// --- Key log formats ---------------------------------------------------------------------

// Keys by name where they have no glyph of their own, characters as themselves, and every
// code read back as it was written.
TEST(KeyLog, ControlKeysByNameCharactersAsThemselves) {
  const std::pair<Key, const char*> cases[] = {
      {Key::character(kEnter), R"({"t":5,"key":"Enter"})"},
      {Key::character(kBackspace), R"({"t":5,"key":"Backspace"})"},
      {Key::character(27), R"({"t":5,"key":"Escape"})"},
      {Key::character(19), R"({"t":5,"key":"Ctrl+S"})"},
      {Key::character(28), R"({"t":5,"key":"Ctrl+\\"})"},
      {Key::character(0), R"({"t":5,"key":"Extended"})"},
      {Key::character(127), R"({"t":5,"key":"Delete"})"},
      {Key::character('A'), R"({"t":5,"ch":"A"})"},
      {Key::character(' '), R"({"t":5,"ch":" "})"},
      {Key::character(130), R"({"t":5,"ch":"é"})"},
      {Key::function(2), R"({"t":5,"fn":2})"},
  };
  for (const auto& [key, line] : cases) {
    EXPECT_EQ(record::keyLine(key, 5).dump(), line);
  }
  const std::string header = R"({"format":"torvex-keylog","version":2,"run":"x","wall_start_us":0,)"
                             R"("drive_code":"3","printer":""})"
                             "\n";
  std::string lines = header;
  for (int code = 0; code < 256; ++code) {
    lines += record::keyLine(Key::character(static_cast<std::uint8_t>(code)), code).dump() + "\n";
  }
  const record::KeyLogContents log = readLog(lines + endLine("status 0", 256));
  ASSERT_EQ(log.keys.size(), 256u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(log.keys[static_cast<std::size_t>(code)].key.ch, code) << code;
  }
}

// Version 1 wrote Enter as its code page 437 glyph; from version 2 a control key has its name.
TEST(KeyLog, TheOlderVersionKeepsItsGlyphs) {
  auto keyIn = [](int version, const std::string& line) {
    const std::string log = R"({"format":"torvex-keylog","version":)" + std::to_string(version) +
                            R"(,"run":"x","wall_start_us":0,"drive_code":"3","printer":""})" +
                            "\n" + line + "\n" + endLine("status 0", 9);
    try {
      return std::to_string(readLog(log).keys.at(0).key.ch);
    } catch (const InputError& e) {
      return std::string(e.what());
    }
  };
  EXPECT_EQ(keyIn(1, R"({"t":5,"ch":"♪"})"), "13");
  EXPECT_EQ(keyIn(2, R"({"t":5,"key":"Enter"})"), "13");
  EXPECT_EQ(keyIn(2, R"({"t":5,"ch":"♪"})"),
            "line 2: expected the control key \"♪\" by its name, {\"key\":\"Enter\"}");
  EXPECT_EQ(keyIn(2, R"({"t":5,"key":"Return"})"),
            "line 2: expected \"key\" the name of a control key (Enter, Backspace, Escape, "
            "Ctrl+S, ...), not \"Return\"");
  EXPECT_EQ(keyIn(1, R"({"t":5,"key":"Enter"})"), "line 2: expected \"ch\" as a text");
}

// A key log of version 1, as the runs before the start-up closing box stood for its second
// wrote it: Enter as its glyph, and every line after the printer answer a box's pause
// earlier. It replays with the timing of its version and gives the same run; read with the
// timing of today, its title key falls in the closing box and is thrown away.
TEST(Replay, AnOlderKeyLogReplaysWithTheTimingOfItsVersion) {
  const RecordedRun run = recordedRun("older", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" NNS");
  });
  constexpr std::int64_t kClosingBoxMicros = 3 * 3382 * kMicrosPerPauseCount;
  auto olderLog = [&](int version) {
    std::ifstream file(keyLogIn(run.dir));
    std::string text;
    bool after_printer = false;
    for (std::string line; std::getline(file, line);) {
      Json j = Json::parse(line);
      if (j.contains("format")) {
        j["version"] = version;
      } else if (after_printer) {
        j["t"] = j["t"].get<std::int64_t>() - kClosingBoxMicros;
      }
      if (j.value("key", "") == "Enter" && version == 1) {
        j.erase("key");
        j["ch"] = "♪";
      }
      after_printer = after_printer || j.value("ch", "") == "Y";
      text += j.dump() + "\n";
    }
    return text;
  };
  const std::string older = olderLog(1);
  EXPECT_NE(older.find(R"("ch":"♪")"), std::string::npos);
  const record::ReplayResult replay = record::replayKeyLog(readLog(older));
  EXPECT_EQ(replay.status, 0);
  expectSameRun(run, replay);

  try {
    record::replayKeyLog(readLog(olderLog(2)));
    ADD_FAILURE() << "the older timing replayed as today's";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("Press any key to continue."), std::string::npos)
        << e.what();
  }
}

TEST(Replay, KeyLogsThatDoNotFitStopAtTheirLineSayingWhatWasExpected) {
  const std::string two_keys = kHeader + keyLines(" Y");
  // The key log of a run to the stop right after the worked example's result.
  const RecordedRun stop = recordedRun("stop", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" NNS");
  });
  std::ifstream stopped_file(keyLogIn(stop.dir));
  const std::string stopped{std::istreambuf_iterator<char>(stopped_file), {}};
  const int stopped_lines = stop.log.end_line;
  const std::int64_t stop_t = stop.log.end_micros;
  auto result_line = [&](const std::string& kind) {
    return Json{{"t", stop_t}, {"result", kind}, {"clock", "06-15-1990 21:15:05"}}.dump() + "\n";
  };
  const Misfit cases[] = {
      {"empty", "", 1, "expected its header line"},
      {"no end line", two_keys, 4, "expected the end line: the key log ends early (truncated)"},
      {"cut in a line", two_keys + R"({"t":900000,"c)", 4, "the line is cut short"},
      {"cut in a character", two_keys + "{\"t\":900000,\"ch\":\"\xE2\x99", 4,
       "the line is cut short"},
      {"not UTF-8",
       kHeader + keyLines(" ") + "{\"t\":900000,\"ch\":\"\xE9\"}\n" + endLine("status 0", 2000000),
       3, "expected UTF-8 text"},
      {"unknown version",
       std::string(R"({"format":"torvex-keylog","version":3,"run":"x","wall_start_us":0,)") +
           R"("drive_code":"3","printer":""})" + "\n" + endLine("status 0", 0),
       1, "key log version 3 is unknown (expected 1 to 2)"},
      {"not a key log",
       R"({"format":"torvex-record","version":1})"
       "\n",
       1, "not a key log"},
      {"not JSON", kHeader + "t=5 ch=1\n", 2, "expected one JSON object on the line"},
      {"time going back",
       kHeader + keyLines(" ", 500000) + keyLines("Y", 400000) + endLine("status 0", 900000), 3,
       "expected a time \"t\" of 500000 or later"},
      {"key of no kind",
       kHeader +
           R"({"t":5,"fn":11})"
           "\n" +
           endLine("status 0", 9),
       2, "expected \"fn\" a function key from 1 to 10"},
      {"two characters in a key",
       kHeader + R"({"t":5,"ch":"YN"})"
                 "\n",
       2, "expected \"ch\" one character of the keyboard"},
      {"ending of no kind", kHeader + endLine("stopped", 5), 2,
       "expected the end \"status N\" or \"signal N\", not \"stopped\""},
      {"line after the end", logOf("") + keyLines(" "), 3, "expected nothing after the end line"},
      {"a result without its clock",
       kHeader + R"({"t":5,"result":"projection","clock":"21:15:00"})" + "\n", 2,
       "expected \"clock\" as \"MM-DD-YYYY HH:MM:SS\", not \"21:15:00\""},
      // The dialogue: a road that waits for a key that never comes, at a key prompt and at
      // the blinking prompt, which polls; a key the screen refuses; keys after the stop.
      {"waits at the welcome", logOf(""), 2,
       "the run waits for a key at the screen showing \"***  PRESS SPACE BAR TO CONTINUE  ***\""},
      {"waits at the blinking prompt", logOf(" Yx1N"), 7,
       "the run waits for a key at the screen showing \"Press any key to continue.\", and the "
       "key log has none (it ends with \"status 0\")"},
      {"a menu key refused", logOf(" Yx7"), 5,
       "the screen refused the key \"7\" at start.monitor, the screen showing \"CHOICE ?\"; then "
       "the run waits for a key at start.monitor"},
      {"a typed number refused", logOf(std::string(kStartUp) + " 90♪45♪150♪"), 18,
       "the screen refused met.wind_speed_100m \"150\": expected a number from 0 to 100; then "
       "the run waits for a key at met.wind_speed_100m"},
      {"keys after the stop",
       beforeEnd(stopped, keyLines("Y", stop_t + 500000) + endLine("status 0", stop_t + 600000)),
       stopped_lines, "the run ended (status 0) before this key: expected no more keys"},
      {"a stop the log says a signal ended", beforeEnd(stopped, endLine("signal 2", stop_t)),
       stopped_lines, "the run ended with \"status 0\": expected \"signal 2\""},
      // The results the run shows, as the log has them.
      {"a result the log does not have", resultReplaced(stopped, ""), stop.log.results[0].line - 1,
       "the run showed a result (projection) after this key, at the screen showing"},
      {"a result of another kind", resultReplaced(stopped, result_line("plume-display")),
       stop.log.results[0].line,
       "the run showed a result of kind projection: expected plume-display"},
      {"a result the run does not show",
       beforeEnd(stopped, result_line("projection") + endLine("status 0", stop_t)), stopped_lines,
       "the run ended (status 0) without this result: expected a projection result"},
  };
  for (const Misfit& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const record::KeyLogContents log = readLog(c.log);
      record::replayKeyLog(log);
      ADD_FAILURE() << "no error";
    } catch (const tx::InputError& e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// --- The command ---------------------------------------------------------------------------

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The outputs go where the options say, each whole or not at all: standard output for one
// of them, the printer bytes replacing a file, the entries appended; a bad command line is
// status 2 with the usage, a log that cannot be read or does not fit status 1 with its
// line, and nothing written.
TEST(Txreplay, OptionsChooseWhereTheOutputsGoAndStatusesSayWhatWentWrong) {
  const RecordedRun run = recordedRun("command", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" NNS");
  });
  const std::string log = keyLogIn(run.dir).string();
  const std::string misfit = (run.dir / "misfit.keys.jsonl").string();
  std::ofstream(misfit) << logOf("");
  const fs::path out = run.dir / "out";
  fs::create_directories(out);
  // The entries of JSON lines, machine time aside.
  auto withoutTimes = [](const std::string& lines) {
    std::string kept;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      kept += withoutMachineTime(Json::parse(line)).dump() + "\n";
    }
    return kept;
  };
  std::string entries;
  for (const Json& e : run.entries) {
    entries += e.dump() + "\n";
  }
  const std::string p = (out / "replay.prn").string();
  const std::string r = (out / "replay.jsonl").string();
  const std::string j = (out / "replay.json").string();

  struct Call {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;       // a part of standard error ("" none at all)
    std::string out = "";  // standard output
  };
  const Call calls[] = {
      {"entries to standard output", {log}, "", 0, "", withoutTimes(entries)},
      {"printer bytes to standard output", {log, "--printer", "-"}, "", 0, "", run.printed},
      {"the key log from standard input", {"-", "--printer", p}, fileText(log), 0, "", ""},
      {"every output to a file", {log, "--printer", p, "--record", r, "--json", j}, "", 0, "", ""},
      {"two outputs to standard output",
       {log, "--printer", "-", "--record", "-"},
       "",
       2,
       "only one of --printer, --record and --json can be \"-\""},
      {"no key log", {"--printer", p}, "", 2, "no key log given\nusage: txreplay KEYLOG"},
      {"an option without its file", {log, "--json"}, "", 2, "--json needs a file"},
      {"an option twice", {log, "--json", j, "--json", j}, "", 2, "--json given twice"},
      {"an unknown option", {log, "--print", p}, "", 2, "unexpected argument --print"},
      {"two key logs", {log, log}, "", 2, "unexpected argument " + log},
      {"a key log not there", {log + ".gone"}, "", 1, "cannot be read: No such file"},
      {"a folder", {run.dir.string()}, "", 1, "is a folder, not a key log"},
      {"a log that does not fit",
       {misfit, "--printer", (out / "none.prn").string()},
       "",
       1,
       "misfit.keys.jsonl: line 2: the run waits for a key"},
      {"an output that cannot be written",
       {log, "--printer", (out / "no/such.prn").string()},
       "",
       1,
       "no/such.prn: cannot be written"},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {TXREPLAY_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::forms::ProgramRun ran = test::forms::runProgram(args, c.input);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    if (c.err.empty()) {
      EXPECT_EQ(ran.err, "");
    } else {
      EXPECT_EQ(ran.err.rfind("txreplay: ", 0), 0u) << ran.err;
      EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
    }
    const std::string written =
        c.args.size() == 1 && c.status == 0 ? withoutTimes(ran.out) : ran.out;
    EXPECT_TRUE(written == c.out) << "standard output differs: " << written.substr(0, 200);
  }
  EXPECT_TRUE(fileText(p) == run.printed) << "the printer file holds more or less than a run";
  EXPECT_EQ(withoutTimes(fileText(r)), withoutTimes(entries));
  const Json shown = Json::parse(fileText(j));
  const std::string name = fs::path(log).filename().string();
  EXPECT_EQ(shown["case"], name.substr(0, name.size() - std::string(".keys.jsonl").size()));
  EXPECT_EQ(shown["shown"]["proj.1.wb_rate.1mi"], " 1.99E-02");
  EXPECT_FALSE(fs::exists(out / "none.prn"));

  const auto help = test::forms::runProgram({TXREPLAY_EXE, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: txreplay KEYLOG [--printer FILE]", 0), 0u) << help.out;

  // Entries are appended, never written over.
  ASSERT_EQ(test::forms::runProgram({TXREPLAY_EXE, log, "--record", r}).status, 0);
  EXPECT_EQ(withoutTimes(fileText(r)), withoutTimes(entries + entries));
}

}  // namespace
}  // namespace tx
