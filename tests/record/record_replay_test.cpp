// The key log and its replay: a headless run of TX_START leaves a key log whose replay gives
// the same printer bytes and record entries (machine time, build stamps and digests aside);
// a key log that is not UTF-8, of another version, of fields of the wrong type, or that
// drives the dialogue where it does not fit stops with the line and what was expected, and
// never hangs; a log cut off is replayed to its last whole key; --verify finds every
// difference from the run's record and every broken digest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/version.h"
#include "programs/program_table.h"
#include "record/recorder.h"
#include "record/replay.h"
#include "record/replay_check.h"
#include "record/run_files.h"
#include "tests/forms_run_program.h"
#include "tests/record_entries.h"
#include "tests/support/files.h"
#include "tests/support/road.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using record::Json;

// The build the replays here are made by.
const record::Build kReplayingBuild{"9.9.9", "replaying"};

// 1990-06-15 21:15:00 UTC and 0.4 s, the machine's clock at the start of each run here.
constexpr std::int64_t kWallStartUs = 645484500400000;

using test::entriesIn;

// A fresh folder of its own for each test.
fs::path freshFolder(const std::string& name) {
  return test::freshFolder("tx_replay_test", name);
}

// This build, which TX_START stamps the runs with.
record::Build thisBuild() {
  return {std::string(versionNumber()), std::string(buildCommit())};
}

// An entry without what a replay makes otherwise: the machine time, the build stamps and
// the digest that covers them.
Json withoutMachineTime(Json entry) {
  for (const char* name : {"machine_time_utc", "version", "commit", "original_build", "digest"}) {
    entry.erase(name);
  }
  return entry;
}

// The only key log in `dir`.
fs::path keyLogIn(const fs::path& dir) {
  fs::path found;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    if (name.ends_with(".keys.jsonl") || name.ends_with(".keys.partial")) {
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
// A `signal` of -1: the run is cut off there (killed outright), its files as it left them.
RecordedRun recordedRun(const std::string& name, const std::function<void(HeadlessPlatform&)>& keys,
                        int signal = 0) {
  RecordedRun out{freshFolder(name), {}, {}, {}};
  test::Road road;
  road.platform.setWallClockMicros(kWallStartUs);
  keys(road.platform);
  {
    const record::Build build = thisBuild();
    record::RunFiles files(record::RunFacts{(out.dir / "record.jsonl").string(),
                                            "19900615T211500Z-7",
                                            build.version,
                                            build.commit,
                                            "",
                                            "",
                                            {}},
                           road.common, road.platform, kWallStartUs);
    road.run();
    EXPECT_EQ(road.ended, signal == 0) << road.screen();
    if (signal >= 0) {
      files.finish(road.ended ? "status " + std::to_string(road.result.status)
                              : "signal " + std::to_string(signal));
    }
  }
  out.printed = road.platform.printed;
  out.entries = entriesIn(out.dir / "record.jsonl");
  std::ifstream in(keyLogIn(out.dir));
  out.log = record::readKeyLog(in);
  return out;
}

// The same forms and entries; each entry stamped with the replaying build and the run's.
void expectSameRun(const RecordedRun& run, const record::ReplayResult& replay) {
  EXPECT_TRUE(run.printed == replay.printed) << "the printer bytes differ";
  ASSERT_EQ(replay.entries.size(), run.entries.size());
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    EXPECT_EQ(withoutMachineTime(replay.entries[i]).dump(),
              withoutMachineTime(run.entries[i]).dump());
    EXPECT_EQ(replay.entries[i]["version"], kReplayingBuild.version);
    EXPECT_EQ(replay.entries[i]["commit"], kReplayingBuild.commit);
    EXPECT_EQ(replay.entries[i]["original_build"],
              Json({{"version", run.entries[i]["version"]}, {"commit", run.entries[i]["commit"]}}));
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

  const record::ReplayResult replay = record::replayKeyLog(run.log, kReplayingBuild);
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
  const record::ReplayResult replay = record::replayKeyLog(readLog(text), kReplayingBuild);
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

  const record::ReplayResult replay = record::replayKeyLog(run.log, kReplayingBuild);
  EXPECT_EQ(replay.status, 128 + 15);
  expectSameRun(run, replay);
}

// --- Key logs that do not fit ------------------------------------------------------------

const std::string kHeader =
    R"({"format":"torvex-keylog","version":1,"run":"19900615T211500Z-7",)"
    R"("wall_start_us":645484500400000,"drive_code":"3","printer":"","files_dir":""})"
    "\n";

// The header with one field more (or given again, which JSON takes as the last).
std::string headerWith(const std::string& field) {
  return kHeader.substr(0, kHeader.size() - 2) + "," + field + "}\n";
}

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
  const record::ReplayResult replay = record::replayKeyLog(readLog(older), kReplayingBuild);
  EXPECT_EQ(replay.status, 0);
  expectSameRun(run, replay);

  try {
    record::replayKeyLog(readLog(olderLog(2)), kReplayingBuild);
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
      {"the header cut short", R"({"format":"torvex-keylog","ver)", 1, "the line is cut short"},
      {"not UTF-8",
       kHeader + keyLines(" ") + "{\"t\":900000,\"ch\":\"\xE9\"}\n" + endLine("status 0", 2000000),
       3, "expected UTF-8 text"},
      {"unknown version",
       std::string(R"({"format":"torvex-keylog","version":3,"run":"x","wall_start_us":0,)") +
           R"("drive_code":"3","printer":""})" + "\n" + endLine("status 0", 0),
       1, "key log version 3 is unknown (expected 1 to 2)"},
      // Fields of the wrong type, and numbers beyond their range, read whole.
      {"a format that is a number",
       R"({"format":1})"
       "\n" +
           endLine("status 0", 1),
       1, "not a key log"},
      {"a folder that is a number", headerWith(R"("files_dir":5)") + endLine("status 0", 1), 1,
       "expected \"files_dir\" as a text"},
      {"a version that is a list", headerWith(R"("system_version":[])") + endLine("status 0", 1), 1,
       "expected \"system_version\" as a text"},
      {"a commit that is an object", headerWith(R"("commit":{})") + endLine("status 0", 1), 1,
       "expected \"commit\" as a text"},
      {"a version past 32 bits",
       std::string(R"({"format":"torvex-keylog","version":4294967297,"run":"x",)") +
           R"("wall_start_us":0,"drive_code":"3","printer":""})" + "\n",
       1, "key log version 4294967297 is unknown"},
      {"a clock at the start near 2^63",
       std::string(R"({"format":"torvex-keylog","version":1,"run":"x",)") +
           R"("wall_start_us":9223372036854775000,"drive_code":"3","printer":""})" + "\n",
       1, "expected \"wall_start_us\", the machine's clock at the start in microseconds"},
      {"a time near 2^63", kHeader + endLine("status 0", 9223372036854775000), 2,
       "expected the end with its time \"t\" in microseconds up to 253402300799999999, not "
       "9223372036854775000"},
      {"a time past 64 bits",
       kHeader + R"({"t":18446744073709551615,"ch":" "})"
                 "\n",
       2, "expected a key with its time \"t\" in microseconds"},
      {"a time that is a fraction",
       kHeader + R"({"t":1.5,"ch":" "})"
                 "\n",
       2, "expected a key with its time \"t\" in microseconds"},
      {"a function key past 32 bits",
       kHeader + R"({"t":5,"fn":4294967297})"
                 "\n",
       2, "expected \"fn\" a function key from 1 to 10, not 4294967297"},
      {"a function key that is a text",
       kHeader + R"({"t":5,"fn":"1"})"
                 "\n",
       2, "expected \"fn\" a function key from 1 to 10"},
      {"a key that is a number",
       kHeader + R"({"t":5,"ch":32})"
                 "\n",
       2, "expected \"ch\" as a text"},
      {"an ending that is a number",
       kHeader + R"({"t":5,"end":0})"
                 "\n",
       2, "expected \"end\" as a text"},
      {"a result kind that is a number",
       kHeader + R"({"t":5,"result":1,"clock":"06-15-1990 21:15:00"})"
                 "\n",
       2, "expected \"result\" as a text"},
      {"a digest that is a number",
       kHeader + R"({"t":5,"ch":" ","digest":7})"
                 "\n",
       2, "expected \"digest\" as a text"},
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
      record::replayKeyLog(log, kReplayingBuild);
      ADD_FAILURE() << "no error";
    } catch (const tx::InputError& e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// --- Logs cut off ----------------------------------------------------------------------

// A run killed outright at the worked example's result leaves its key log as
// "RUN.keys.partial", without an end line, and the result's entry unwritten. Its replay goes
// to the last whole key, as does the same log cut inside a line or inside a character; the
// entries the record holds agree.
TEST(Replay, ALogCutOffIsReplayedToItsLastWholeKey) {
  const RecordedRun killed = recordedRun(
      "killed", [](HeadlessPlatform& p) { workedExample(p); }, -1);
  ASSERT_TRUE(keyLogIn(killed.dir).string().ends_with(".keys.partial"));
  EXPECT_TRUE(killed.entries.empty()) << "the result's entry waits for the next screen";
  std::ifstream file(keyLogIn(killed.dir));
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const int lines = killed.log.cut_off_line - 1;  // the last, the result's line
  const struct {
    const char* what;
    std::string log;
    std::string how;
  } cases[] = {
      {"at the end of a line", text, "the end of the file"},
      {"inside a line", text + R"({"t":99000000,"c)", "a line cut short"},
      {"inside a character", text + "{\"t\":99000000,\"ch\":\"\xE2\x99", "a line cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const record::KeyLogContents log = readLog(c.log);
    EXPECT_EQ(log.cut_off_line, lines + 1);
    EXPECT_EQ(log.cut_off_how, c.how);
    EXPECT_EQ(log.keys.back().line, lines - 1);
    const record::ReplayResult replay = record::replayKeyLog(log, kReplayingBuild);
    ASSERT_EQ(replay.entries.size(), 1u);
    EXPECT_EQ(replay.entries[0]["result"]["numbers"]["wb_rate.1mi"]["shown"], " 1.99E-02");
    record::ReplayCheck check = record::checkDigests(log, {}, "LOG", "RECORD");
    record::compareWithRecord(check, log, replay, {}, "RECORD");
    EXPECT_EQ(check.difference, "");
    ASSERT_EQ(check.notes.size(), 1u);
    EXPECT_EQ(check.notes[0],
              "RECORD holds 0 of the 1 entries the replay made: the run was cut off before it "
              "wrote 19900615T211500Z-7-1");
  }
}

// --- Long idle times -------------------------------------------------------------------

// The headless platform without its batched timer: every plume step one by one, as the
// terminal takes them.
class StepByStepPlatform : public HeadlessPlatform {
 protected:
  std::int64_t quietMicros() override { return 0; }
};

struct IdleRun {
  std::string screen;
  std::string printed;
  std::vector<Json> entries;
};

// The worked example's plume display left alone for `idle_s`, then a step by F2, its
// hardcopy, and the stop.
IdleRun idleAtThePlumeDisplay(HeadlessPlatform& p, double idle_s) {
  p.setWallClockMicros(kWallStartUs);
  workedExample(p);
  p.keys(" NY").line("21:00").wait(idle_s).fkey(2).wait(1).fkey(3).wait(1).keys("  S");
  Common common;
  record::Recorder recorder(record::RunFacts{"", "19900615T211500Z-7", "v", "c", "", "", {}},
                            common, p);
  IdleRun out;
  recorder.on_entry = [&out](const Json& e) { out.entries.push_back(withoutMachineTime(e)); };
  const Listening listening(common.trail, {&recorder});
  runSystem(allPrograms(), common, p);
  recorder.finish();
  out.screen = p.screen().dump();
  out.printed = p.printed;
  return out;
}

// A day on the plume display: the steps taken at once between two keys leave the same
// screens, hardcopies and entries as the steps one by one; the entry keeps the first steps
// one by one and the count of the others.
TEST(Replay, IdleStepsTakenAtOnceLeaveWhatTheyLeaveOneByOne) {
  HeadlessPlatform batched;
  StepByStepPlatform one_by_one;
  const IdleRun at_once = idleAtThePlumeDisplay(batched, 86400);
  const IdleRun each = idleAtThePlumeDisplay(one_by_one, 86400);
  EXPECT_EQ(at_once.screen, each.screen);
  EXPECT_TRUE(at_once.printed == each.printed) << "the hardcopies differ";
  ASSERT_EQ(at_once.entries.size(), each.entries.size());
  for (std::size_t i = 0; i < each.entries.size(); ++i) {
    EXPECT_EQ(at_once.entries[i].dump(), each.entries[i].dump());
  }
  const Json& plume = each.entries.at(1)["result"];
  ASSERT_EQ(plume["kind"], "plume-display");
  EXPECT_EQ(plume["steps"].size(), static_cast<std::size_t>(kPlumeStepsRecorded));
  // A step every 5 s of the day and the idle seconds around it, and one by F2.
  EXPECT_EQ(plume["steps"].size() + plume["steps_left_out"].get<std::int64_t>(), 86400 / 5 + 1);
}

// The longest time a key log holds on the plume display replays in a moment, and the display
// time shows the hours it reached.
TEST(Replay, TheLongestIdleTimeALogHoldsReplaysInAMoment) {
  const RecordedRun run = recordedRun(
      "idle",
      [](HeadlessPlatform& p) {
        workedExample(p);
        p.keys(" NY").line("21:00").wait(30);
      },
      15);
  record::KeyLogContents log = run.log;
  log.end_micros = record::kLatestLoggedMicros;
  const record::ReplayResult replay = record::replayKeyLog(log, kReplayingBuild);
  const Json& plume = replay.entries.at(1)["result"];
  EXPECT_EQ(plume["steps"].size() + plume["steps_left_out"].get<std::int64_t>(),
            (record::kLatestLoggedMicros - run.log.results.back().micros_from_start) / 5000000);
  EXPECT_EQ(replay.status, 128 + 15);
}

// --- Verifying a replay against the run's record ---------------------------------------

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    text += l + "\n";
  }
  return text;
}

// The worked example to the stop through the grids, and its log and record as lines.
struct Files {
  std::vector<std::string> log;
  std::vector<std::string> record;
};

// The replay of `log` against `record`: the first difference, "" when they agree.
std::string verified(const Files& f) {
  const record::KeyLogContents log = readLog(joined(f.log));
  std::istringstream in(joined(f.record));
  const record::RecordContents record = record::readRecord(in, "RECORD", "test");
  record::ReplayCheck check = record::checkDigests(log, record, "LOG", "RECORD");
  if (check.difference.empty()) {
    record::compareWithRecord(check, log, record::replayKeyLog(log, kReplayingBuild), record,
                              "RECORD");
  }
  return check.difference;
}

// The index of the first line holding `text`.
std::size_t lineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) {
      return i;
    }
  }
  ADD_FAILURE() << "no line with " << text;
  return 0;
}

std::string replaced(std::string line, const std::string& from, const std::string& to) {
  const std::size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// Each line of the key log and each entry of the record carries its digest, chained to the
// line before of the same run: the replay agrees with the untouched files, and an edited,
// removed or added line of either is found and named, as is a replay that shows otherwise.
TEST(ReplayCheck, FindsEveryEditedRemovedOrAddedLineAndEveryDifference) {
  const RecordedRun run = recordedRun("verify", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" Y Y Y N");
    p.keys("NS");
  });
  std::ifstream log_file(keyLogIn(run.dir));
  std::ifstream record_file(run.dir / "record.jsonl");
  const Files files{linesOf({std::istreambuf_iterator<char>(log_file), {}}),
                    linesOf({std::istreambuf_iterator<char>(record_file), {}})};
  ASSERT_EQ(files.record.size(), 3u);
  EXPECT_EQ(verified(files), "");

  // The first "0" typed, as "1".
  const std::size_t counts = lineWith(files.log, R"("ch":"0")");
  const std::size_t last_key = files.log.size() - 2;
  struct Tamper {
    const char* what;
    std::function<void(Files&)> change;
    std::string difference;  // the start of it
  };
  const Tamper cases[] = {
      {"a typed key edited",
       [&](Files& f) { f.log[counts] = replaced(f.log[counts], R"("ch":"0")", R"("ch":"1")"); },
       "LOG line " + std::to_string(counts + 1) + ": the digest does not follow"},
      {"a key removed", [&](Files& f) { f.log.erase(f.log.begin() + 5); },
       "LOG line 6: the digest does not follow"},
      {"a key added", [&](Files& f) { f.log.insert(f.log.begin() + 5, f.log[4]); },
       "LOG line 6: the digest does not follow"},
      {"the last key removed", [&](Files& f) { f.log.erase(f.log.begin() + last_key); },
       "LOG line " + std::to_string(last_key + 1) + ": the digest does not follow"},
      {"a shown string edited",
       [](Files& f) { f.record[0] = replaced(f.record[0], "\" 1.99E-02\"", "\" 2.99E-02\""); },
       "RECORD line 1: the digest does not follow"},
      {"an entry removed", [](Files& f) { f.record.erase(f.record.begin() + 1); },
       "RECORD line 2: the digest does not follow"},
      {"an entry added", [](Files& f) { f.record.insert(f.record.begin() + 1, f.record[1]); },
       "RECORD line 3: the digest does not follow"},
      {"the last entry removed", [](Files& f) { f.record.pop_back(); },
       "RECORD line 2: the run's last entry is not the one LOG ends with"},
      {"an entry of another run between",
       [](Files& f) {
         f.record.insert(f.record.begin() + 1,
                         replaced(f.record[0], "19900615T211500Z-7-1", "19900615T211500Z-8-1"));
       },
       ""},
      // Without digests, the comparison itself finds what the replay shows otherwise.
      {"a shown string edited, no digests",
       [](Files& f) {
         for (std::string& line : f.record) {
           line = line.substr(0, line.rfind(",\"digest\"")) + "}";
         }
         f.record[0] = replaced(f.record[0], "\" 1.99E-02\"", "\" 2.99E-02\"");
       },
       "RECORD line 1 (19900615T211500Z-7-1): the shown string proj.1.wb_rate.1mi is "
       "\" 1.99E-02\" in the replay, \" 2.99E-02\" in the record"},
      {"a value edited, no digests",
       [](Files& f) {
         for (std::string& line : f.record) {
           line = line.substr(0, line.rfind(",\"digest\"")) + "}";
         }
         f.record[2] = replaced(f.record[2], R"("drive_code":"3")", R"("drive_code":"1")");
       },
       "RECORD line 3 (19900615T211500Z-7-3): drive_code is \"3\" in the replay, \"1\" in the "
       "record"},
  };
  for (const Tamper& c : cases) {
    SCOPED_TRACE(c.what);
    Files f = files;
    c.change(f);
    const std::string difference = verified(f);
    EXPECT_EQ(difference.substr(0, c.difference.size()), c.difference) << difference;
    EXPECT_EQ(difference.empty(), c.difference.empty()) << difference;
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

// --verify on the command line: a replay that agrees, an edited key log refused with its
// line, a log cut off verified as far as it goes, a run of another build named beside this
// one, and a record that cannot be read.
TEST(Txreplay, VerifySaysWhetherTheReplayAgreesWithTheRun) {
  const RecordedRun run = recordedRun("command-verify", [](HeadlessPlatform& p) {
    workedExample(p);
    p.keys(" NNS");
  });
  const std::string log = keyLogIn(run.dir).string();
  const std::string record = (run.dir / "record.jsonl").string();
  const std::string text = fileText(log);
  auto written = [&](const std::string& name, const std::string& contents) {
    const std::string path = (run.dir / name).string();
    std::ofstream(path) << contents;
    return path;
  };
  // The first typed "0" as "1"; the line of the header counted from 1.
  const std::size_t at = text.find(R"("ch":"0")");
  const int edited_line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  const std::string edited =
      written("edited.keys.jsonl", std::string(text).replace(at, 8, R"("ch":"1")"));
  const std::string cut = written("cut.keys.partial", text.substr(0, text.rfind("{\"t\"")));
  const std::string other_build = written(
      "other.keys.jsonl", std::string(text).replace(text.find(R"("commit":")") + 10, 0, "old-"));
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> said;  // parts of standard error
  } calls[] = {
      {"the run's own log",
       {log, "--verify", record},
       0,
       {"--verify: the replay agrees with the run: 1 entries, ",
        "(not compared: machine time, build stamps, digests"}},
      {"an edited log",
       {edited, "--verify", record},
       1,
       {"edited.keys.jsonl line " + std::to_string(edited_line) +
        ": the digest does not follow from the line before"}},
      {"a log cut off",
       {cut, "--verify", record},
       0,
       {"cut.keys.partial: cut off at line ", ": replayed up to its last whole key, line ",
        "the replay agrees with the run: 1 entries"}},
      {"a run of another build",
       {other_build, "--printer", (run.dir / "o.prn").string()},
       0,
       {"txreplay: replayed by " + thisBuild().version + " (commit ",
        "); the run was made by " + thisBuild().version + " (commit old-"}},
      {"a record not there",
       {log, "--verify", record + ".gone"},
       1,
       {".gone: cannot be read as a record"}},
      {"a record from standard input", {log, "--verify", "-"}, 2, {"--verify needs a record file"}},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {TXREPLAY_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::forms::ProgramRun ran = test::forms::runProgram(args);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    for (const std::string& part : c.said) {
      EXPECT_NE(ran.err.find(part), std::string::npos) << ran.err;
    }
    EXPECT_EQ(ran.out, "");
  }
}

}  // namespace
}  // namespace tx
