// txforms --summary: the sheet of a projection read from the record file, with its grid,
// and the entries it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dose/dose_model.h"
#include "record/record_json.h"
#include "tests/forms_run_program.h"
#include "tests/support/files.h"
#include "tests/support/pdf_text.h"

namespace {

namespace f = tx::test::forms;

// Runs the txforms program as a separate process with --summary and judges it from outside: by its
// exit status, its standard error and the text read back from the PDF it draws. Most tests take
// the lines of one fixture record, change them by plain text replacement, write the result to a
// scratch folder and hand that file to the program. The replacements match the exact spelling and
// spacing of the record, so a reformatted fixture would leave them without effect. Exit status 1
// stands for a record that gives no sheet, 2 for a command line that cannot be used.
const std::string kTxforms = TXFORMS_EXE;
const std::string kRecord = std::string(TX_FIXTURES) + "/forms/record_worked_example.jsonl";
// The id of the fixture's projection. Its grid is an entry of its own, with the same id but for
// the last number, 2 in place of 1.
constexpr const char* kProjectionId = "20261223T170000Z-4242-1";

using tx::test::fileBytes;
using tx::test::ScratchFolder;
using tx::test::sheetText;

// `text` with every `from` in it made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, because `to` may contain `from`: the negative
  // dose case puts a minus sign after its key and keeps the key, and a search from the same place
  // would find it for ever. For the same reason `from` must not be empty.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  // A text without `from` comes back unchanged and nothing reports it, so a case built on a
  // misspelt key would test the plain record.
  return text;
}

// `text` with the number after every `key` made `to`.
std::string numberReplaced(std::string text, const std::string& key, const std::string& to) {
  // The loop has no step of its own: the body moves `at` past the key and then past the new value.
  for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos;) {
    at += key.size();
    // The number ends at the first character that cannot belong to one, such as the comma or brace
    // after it. If none follows, `end` is npos and the replacement runs to the end of the text.
    const std::size_t end = text.find_first_not_of("0123456789.e+-", at);
    text.replace(at, end - at, to);
    at += to.size();
  }
  return text;
}

TEST(SummaryFromRecord, TheProjectionEntryWithItsGridAndReadings) {
  ScratchFolder dir;
  // The record holds one projection, so naming its id and leaving the choice to the program must
  // give the same sheet.
  for (const bool by_id : {true, false}) {
    std::vector<std::string> args = {kTxforms, "--summary", kRecord, "--pdf", dir.file("s.pdf")};
    if (by_id) {
      args.insert(args.end(), {"--id", kProjectionId});
    }
    const auto run = f::runProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard output carries the path of the sheet and nothing else; the warning goes to standard
    // error.
    EXPECT_EQ(run.out, dir.file("s.pdf") + "\n");
    // The record's last line was cut off in the middle.
    EXPECT_EQ(run.err, "txforms: " + kRecord + " line 3: not JSON; skipped\n");
    const std::string text = sheetText(dir.file("s.pdf"));
    // The recorded rate 0.01991652 is printed as 1.99E-02, and over the 2-hour release it gives
    // the dose 3.98E-02. Wind from 90° blows towards the west, hence sector W. The drawing time is
    // matched only as far as "20", since it comes from the clock of the machine that runs the
    // test.
    for (const char* expected : {
             "Record 20261223T170000Z-4242-1 TORVEX 1.0.0",
             "Projection made: 06-15-1990 21:15 (operator's clock)",
             "Sheet drawn: 20",
             "(machine's clock)",
             "All projected doses below the guides for the 2-hour release",
             "1 mile 1.99E-02 3.98E-02 > 99 7.97E+00 1.59E+01 > 99",
             "Source method not recorded (an entry written before",
             "Monitor (counts/s): 1000",
             "Conversion factor: 150",
             "Stack flow rate: 100000 cfm",
             "Wind from: 90°",
             "Affected sector: W",
             "Off-centerline doses (mrem)",
             "8.00E+03",
             // An entry of format 1 keeps no source term.
             "No sensitivity band: the record does not hold the source term",
         }) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
    }
  }
}

// The record's lines: the projection, its grid.
std::vector<std::string> recordLines() {
  std::istringstream in(fileBytes(kRecord));
  std::vector<std::string> lines;
  // Stops at two lines, which leaves out the fixture's broken third one. The lines come without
  // their newline, so callers add it when they put a record together.
  for (std::string line; std::getline(in, line) && lines.size() < 2;) {
    lines.push_back(line);
  }
  return lines;
}

// A record someone edited or cut short by hand: the sheet comes from the good entries, the
// broken line gets one warning with the file and the line, and the file is left as it was;
// the schema checker names the same line and goes on as well.
// The entries on standard input ("-"), as TX_START hands over the sheet beside a spooled
// form, and the plant's name given in place of the setting.
TEST(SummaryFromRecord, TheEntriesFromStandardInputAndThePlantNameGiven) {
  ScratchFolder dir;
  const std::string record = fileBytes(kRecord);
  // The last argument of runProgram is what the child reads on standard input; no record file is
  // named on this command line.
  const auto run = f::runProgram({kTxforms, "--summary", "-", "--id", kProjectionId, "--plant-name",
                                  "Riverbend Station", "--pdf", dir.file("s.pdf")},
                                 record);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = sheetText(dir.file("s.pdf"));
  for (const char* expected : {"Riverbend Station", "Record 20261223T170000Z-4242-1"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
  }
}

TEST(SummaryFromRecord, ABrokenLineIsPassedOverWithOneWarningAndTheFileIsNotWritten) {
  ScratchFolder dir;
  const std::vector<std::string> good = recordLines();
  // Must stop the test here, as the next two lines index both entries.
  ASSERT_EQ(good.size(), 2u);
  const std::string projection = good[0];
  const std::string grid = good[1];
  // The id changes along with the format, so the warning can be told from one about the good
  // projection, which stays in the same file.
  const std::string later_format =
      replaced(replaced(projection, "\"format\": 1", "\"format\": 3"), "4242-1", "4242-7");
  // C3 opens a two-byte UTF-8 character, but 28 is a plain parenthesis and cannot continue it, so
  // the line is invalid as text while its quotes and braces still match.
  const std::string not_utf8 =
      replaced(projection, "\"commit\": \"abc1234\"", "\"commit\": \"abc\xC3\x28\"");
  // `line` counts from 1 and is the place of the one broken line, which stands before, between or
  // after the good entries. The cut-short case takes 900 characters of an entry and adds no
  // newline, so the file itself ends inside it.
  const struct {
    const char* name;
    std::string record;
    int line;
    std::string says;
  } cases[] = {
      {"typed over", projection + "\nthe grid was here\n" + grid + "\n", 2, "not JSON"},
      {"cut short", projection + "\n" + grid + "\n" + later_format.substr(0, 900), 3,
       "cut short (the file ends inside the entry)"},
      {"not UTF-8", not_utf8 + "\n" + projection + "\n" + grid + "\n", 1, "not UTF-8 text"},
      {"a later format", projection + "\n" + grid + "\n" + later_format + "\n", 3,
       "the entry 20261223T170000Z-4242-7 is of record format 3; this txforms reads formats 1 to "
       "2"},
      {"no entry", "[1, 2, 3]\n" + projection + "\n" + grid + "\n", 1,
       "no record entry (an entry is an object with its \"id\")"},
      // An id that would clear the terminal and start a line of its own is shown escaped.
      {"an id of control characters",
       replaced(later_format, "20261223T170000Z-4242-7", "x\\u001b[2J\\nok") + "\n" + projection +
           "\n" + grid + "\n",
       1, "the entry x\\x1B[2J\\x0Aok is of record format 3; this txforms reads formats 1 to 2"},
  };
  for (const auto& c : cases) {
    const std::string file = dir.file("record.jsonl");
    // The temporary stream is closed at the end of this statement, so the whole record is on disk
    // before its time is read and the program starts.
    std::ofstream(file, std::ios::binary) << c.record;
    const auto written = std::filesystem::last_write_time(file);
    // Takes away the sheet of the previous case; otherwise a run that drew nothing could pass on
    // the old one.
    std::filesystem::remove(dir.file("s.pdf"));
    const auto run = f::runProgram({kTxforms, "--summary", file, "--pdf", dir.file("s.pdf")});
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::string warning = "txforms: " + file + " line " + std::to_string(c.line) + ": ";
    // A find from the end limited to position 0 matches only at the start, so the warning must be
    // the first thing on standard error.
    EXPECT_EQ(run.err.rfind(warning, 0), 0u) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.says + "; skipped\n"), std::string::npos) << c.name << ": " << run.err;
    // One newline means one line: a second warning, or an id that broke the line, would raise the
    // count.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    const std::string text = sheetText(dir.file("s.pdf"));
    EXPECT_NE(text.find("Record 20261223T170000Z-4242-1"), std::string::npos) << c.name;
    EXPECT_NE(text.find("All projected doses below the guides for the 2-hour release"),
              std::string::npos)
        << c.name;
    // The grid must still be found for its projection, even when the broken line stands between
    // the two.
    EXPECT_NE(text.find("Off-centerline doses (mrem)"), std::string::npos) << c.name;

    // The checker gets the same file and must blame the same line. Unlike txforms it ends with
    // status 1, because a faulty line is a failure for a checker.
    const auto checked =
        f::runProgram({"python3", std::string(TX_FIXTURES) + "/../../tools/check_record.py",
                       std::string(TX_FIXTURES) + "/../../record/record.schema.json", file});
    EXPECT_EQ(checked.status, 1) << c.name << ": " << checked.out;
    EXPECT_EQ(checked.out.rfind(file + ":" + std::to_string(c.line) + ": ", 0), 0u)
        << c.name << ": " << checked.out;
    EXPECT_EQ(std::count(checked.out.begin(), checked.out.end(), '\n'), 1)
        << c.name << ": " << checked.out;

    EXPECT_EQ(fileBytes(file), c.record) << c.name;
    // The time is compared as well as the bytes, since a rewrite with the same content would leave
    // the bytes equal.
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << c.name;
  }
}

// Two operators appending to one record: the other run's entries between a projection and
// its grid take nothing from it, and the sheet of each run is its own.
TEST(SummaryFromRecord, EntriesOfAnotherRunInBetweenLeaveTheGridsToTheirRun) {
  ScratchFolder dir;
  const std::vector<std::string> lines = recordLines();
  // A copy of the projection under another run's id. It stands between the first projection and
  // that one's grid, so a program that gave a grid to the nearest projection above it would draw
  // it on the wrong sheet.
  const std::string other = replaced(lines[0], "4242-1", "777-1");
  const std::string record = lines[0] + "\n" + other + "\n" + lines[1] + "\n";
  std::ofstream(dir.file("record.jsonl"), std::ios::binary) << record;
  const struct {
    std::vector<std::string> id;
    const char* record_id;
    bool grid;
  } cases[] = {
      {{"--id", kProjectionId}, "Record 20261223T170000Z-4242-1", true},
      {{"--id", "20261223T170000Z-777-1"}, "Record 20261223T170000Z-777-1", false},
      {{}, "Record 20261223T170000Z-777-1", false},  // the last projection
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {kTxforms, "--summary", dir.file("record.jsonl"), "--pdf",
                                     dir.file("s.pdf")};
    args.insert(args.end(), c.id.begin(), c.id.end());
    const auto run = f::runProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = sheetText(dir.file("s.pdf"));
    EXPECT_NE(text.find(c.record_id), std::string::npos) << c.record_id;
    // Checks both directions: the grid is there for its own run and absent for the other.
    EXPECT_EQ(text.find("Off-centerline doses (mrem)") != std::string::npos, c.grid) << c.record_id;
  }
}

// The worked example's record as the recorder now writes it: its projection keeps its
// release, with the source term the model took.
std::string withRelease(const std::string& record) {
  // Only the first line, the projection, is parsed and rewritten; the rest of the record, from its
  // newline on, is put back as it was. The record must therefore have a newline.
  const std::size_t end = record.find('\n');
  tx::record::Json e = tx::record::Json::parse(record.substr(0, end));
  e["format"] = tx::record::kRecordFormatVersion;
  tx::record::Json term = tx::record::Json::object();
  // Each part is first set to zero so that none is missing; the values this release does have are
  // then written over.
  for (const tx::dose::SourceTermPart& part : tx::dose::kSourceTermParts) {
    term[part.name] = 0.0f;
  }
  // The inputs are those the fixture's sheet shows: conversion factor 150, monitor 1000 counts/s,
  // stack flow 100000 cfm. With others the model would not give the recorded rates again and no
  // band would be drawn.
  term["release_rate_ci_s"] = tx::dose::monitorReleaseRate(150, 1000, 100000);
  term["mixture_dose_factor"] = tx::dose::mixtureDoseFactor(1);
  term["flow_rate_cfm"] = 100000.0f;
  e["release"] = {{"result_kind", "plain"},       {"source_method", "stack-monitor-channel-a"},
                  {"height", "elevated"},         {"duration_h", 2.0f},
                  {"duration_from", "not-known"}, {"iodine", "in-source"},
                  {"source_term", term}};
  // The dumped line has no space after its colons, unlike the fixture's own text, so replacements
  // made on it must be spelt without one.
  return e.dump() + record.substr(end);
}

TEST(SummaryFromRecord, TheBandOnlyWhereTheRecordedSourceTermGivesTheRatesAgain) {
  ScratchFolder dir;
  const std::string record = withRelease(fileBytes(kRecord));
  // The changed rate, 0.01991653 for 0.01991652, would still print as 1.99E-02, so the case shows
  // that the comparison is finer than the printed figures. The first case is the only one that
  // gets a band.
  const std::pair<std::string, const char*> cases[] = {
      {record, "the doses with class C or E instead of D"},
      // A rate that is not what the source term makes (the last digit changed).
      {replaced(record, "\"wb_rate.1mi\":{\"value\":0.01991652",
                "\"wb_rate.1mi\":{\"value\":0.01991653"),
       "No sensitivity band: the model does not give the recorded rates again"},
      // A part of the source term missing.
      {replaced(record, "\"mixture_dose_factor\"", "\"mixture\""),
       "No sensitivity band: the record does not hold the source term"},
      // The older entry, without its release.
      {fileBytes(kRecord), "No sensitivity band: the record does not hold the source term"},
  };
  for (const auto& [changed, says] : cases) {
    std::ofstream(dir.file("record.jsonl"), std::ios::binary) << changed;
    const auto run = f::runProgram(
        {kTxforms, "--summary", dir.file("record.jsonl"), "--pdf", dir.file("s.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = sheetText(dir.file("s.pdf"));
    EXPECT_NE(text.find(says), std::string::npos) << says << "\nin: " << text;
    // Compares the pointers, not the texts, which is enough to single out the first case. The band
    // must be missing wherever a reason for its absence is given.
    EXPECT_EQ(text.find("instead of D") != std::string::npos, says == cases[0].second) << says;
  }
}

TEST(SummaryFromRecord, AnEntryThatDoesNotFitGivesNoSheetAndSaysWhy) {
  ScratchFolder dir;
  const std::string record = fileBytes(kRecord);
  // Without --id the program takes the last projection. The format replacement touches each entry
  // that carries format 1, so no readable projection is left to fall back on.
  const struct {
    const char* name;
    std::string record;
    std::vector<std::string> more_args;
    int status;
    std::string says;
  } cases[] = {
      {"no such entry",
       record,
       {"--id", "20261223T170000Z-4242-9"},
       1,
       "holds no entry 20261223T170000Z-4242-9"},
      {"a grid",
       record,
       {"--id", "20261223T170000Z-4242-2"},
       1,
       "is no projection but off-centerline-whole-body"},
      {"another format",
       replaced(record, "\"format\": 1", "\"format\": 3"),
       {},
       1,
       "is of record format 3; this txforms reads formats 1 to 2"},
      {"a result missing",
       replaced(record, "\"wb_dose.2mi\"", "\"x\""),
       {},
       1,
       "lacks its result wb_dose.2mi"},
      {"a negative dose",
       replaced(record, "\"wb_dose.5mi\": {\"value\": ", "\"wb_dose.5mi\": {\"value\": -"),
       {},
       1,
       "no summary sheet: the whole-body dose at 5 miles is negative"},
      {"not a number",
       numberReplaced(record, "\"thyroid_rate.1mi\": {\"value\": ", "null"),
       {},
       1,
       "the child-thyroid dose rate at 1 mile is not a number"},
      {"no projection at all",
       "{\"format\": 1, \"id\": \"x-1\", \"result\": {\"kind\": \"plume-display\"}}\n",
       {},
       1,
       "holds no projection"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir.file("record.jsonl"), std::ios::binary) << c.record;
    std::vector<std::string> args = {kTxforms, "--summary", dir.file("record.jsonl"), "--pdf",
                                     dir.file("s.pdf")};
    args.insert(args.end(), c.more_args.begin(), c.more_args.end());
    const auto run = f::runProgram(args);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    // No case removes the sheet first: the folder starts empty and none of the runs may write one,
    // so a sheet left by an earlier case would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(dir.file("s.pdf"))) << c.name;
  }
  // An id that would lead out of the folder names no file.
  std::ofstream(dir.file("record.jsonl"), std::ios::binary)
      << replaced(record, "20261223T170000Z-4242-1", "../../x-1");
  // Without --pdf the name of the sheet has to come from the id, so this run depends on the id
  // being refused as a file name.
  const auto outside = f::runProgram({kTxforms, "--summary", dir.file("record.jsonl")});
  EXPECT_EQ(outside.status, 1);
  EXPECT_NE(outside.err.find("cannot name a file: give --pdf FILE"), std::string::npos)
      << outside.err;
  const auto missing = f::runProgram({kTxforms, "--summary", dir.file("none.jsonl")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
  for (const auto& [option, says] :
       {std::pair{"--id", "--id goes with --summary"},
        std::pair{"--plant-name", "--plant-name goes with --summary"}}) {
    // The id only gives each option the value it expects; what is refused is the option standing
    // without --summary.
    const auto usage = f::runProgram({kTxforms, option, kProjectionId});
    EXPECT_EQ(usage.status, 2) << option;
    EXPECT_NE(usage.err.find(says), std::string::npos) << usage.err;
  }
  // Both options are complete here, so the status 2 comes from giving --summary and --spool
  // together.
  const auto both = f::runProgram({kTxforms, "--summary", kRecord, "--spool", dir.file("d")});
  EXPECT_EQ(both.status, 2);
}

}  // namespace
