// The record: one entry per result shown, written before the next screen, with the answers
// in order and the numbers as shown; failed writes counted and said; the tables beside
// spooled forms; the answers a recalculation asks again.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "record/recorder.h"
#include "record/spool_tables.h"
#include "tests/forms_raster.h"
#include "tests/record_entries.h"
#include "tests/support/files.h"
#include "tests/support/road.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using record::Json;

using test::entriesIn;

// A fresh folder of its own for each test.
fs::path freshFolder(const std::string& name) {
  return test::freshFolder("tx_record_test", name);
}

// From TX_START to the worked example's result screen: clock set to 06/15/90 21:15,
// monochrome, printer as given; wind from 90 at 10 mph aloft, from 45 at 5 mph at 10 m,
// class D both levels; stack monitor channel A 1000 counts/s, 100000 cfm, factor 150,
// 0 hours; duration not known.
void workedExampleKeys(HeadlessPlatform& p, const char* printer) {
  p.keys(" N").line("06/15/90").line("21:15").keys("x1").keys(printer).wait(2).keys(" ");
  p.keys(" ").line("90").line("45").line("10").line("5").keys("1DYY");
  p.keys(" N1").keys("1").line("1000").keys("Y").line("100000").line("150").line("1");
  p.keys("N");
}

struct RecordedRoad {
  test::Road road;
  std::optional<record::Recorder> recorder;
  explicit RecordedRoad(const fs::path& record, const std::string& printer = "",
                        const Settings& settings = {}) {
    record::RunFacts facts{
        record.string(), "19900615T211500Z-1", "1.0.0-dev", "abc", printer, ".", {}};
    facts.settings = settings;
    facts.forms_viewer = TXFORMS_EXE;
    recorder.emplace(facts, road.common, road.platform);
    listening.emplace(road.common.trail, std::vector<TrailListener*>{&*recorder});
  }
  std::optional<Listening> listening;
};

TEST(Record, WorkedExampleEntryHoldsTheAnswersInOrderAndTheScreenStrings) {
  const fs::path file = freshFolder("worked") / "record.jsonl";
  RecordedRoad rr(file);
  // The screen as it stands when the result is handed over.
  struct ScreenAtResult final : TrailListener {
    explicit ScreenAtResult(const Platform& p) : platform(p) {}
    void result(const ShownResult&) override { screen = platform.screen(); }
    const Platform& platform;
    Screen screen;
  } at_result(rr.road.platform);
  rr.listening.emplace(rr.road.common.trail,
                       std::vector<TrailListener*>{&at_result, &*rr.recorder});
  workedExampleKeys(rr.road.platform, "N");
  rr.road.platform.keys(" ");  // the result screen's key: the closing question comes next
  rr.road.run();
  ASSERT_EQ(rr.road.current(), "TX_PROJ");

  // Written once the next screen came, before the run ends.
  const auto entries = entriesIn(file);
  ASSERT_EQ(entries.size(), 1u);
  const Json& e = entries[0];
  EXPECT_EQ(e["id"], "19900615T211500Z-1-1");
  EXPECT_EQ(e["format"], 2);
  EXPECT_EQ(e["operator_clock"]["date"], "06-15-1990");
  EXPECT_EQ(e["operator_clock"]["time"].get<std::string>().substr(0, 5), "21:15");
  EXPECT_EQ(e["drive_code"], "3");
  EXPECT_EQ(e["display"], "monochrome");
  EXPECT_EQ(e["printer"]["connected"], false);
  EXPECT_EQ(e["road"], 1);

  std::vector<std::pair<std::string, std::string>> answers;
  for (const Json& a : e["answers"]) {
    answers.emplace_back(a["name"], a["typed"]);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"start.clock_correct", "N"},
      {"start.date", "06/15/90"},
      {"start.time", "21:15"},
      {"start.monitor", "1"},
      {"start.printer", "N"},
      {"met.wind_direction_100m", "90"},
      {"met.wind_direction_10m", "45"},
      {"met.wind_speed_100m", "10"},
      {"met.wind_speed_10m", "5"},
      {"met.stability_method", "1"},
      {"met.elevated_title", "D"},
      {"met.ground_same", "Y"},
      {"met.data_correct", "Y"},
      {"source.design_basis", "N"},
      {"source.method", "1"},
      {"source.stack_location", "1"},
      {"source.monitor_value", "1000"},
      {"source.flowrate_known", "Y"},
      {"source.stack_flowrate", "100000"},
      {"source.conversion_factor", "150"},
      {"source.shutdown_choice", "1"},
      {"duration.known", "N"},
  };
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(e["answers"][16]["value"].get<float>(), 1000.0f);

  // The 30 values of the table as the screen shows them, and as the numbers computed.
  const Json& numbers = e["result"]["numbers"];
  const char* distances[] = {"0.3mi", "1mi", "2mi", "5mi", "10mi"};
  const struct {
    const char* name;
    int col;
    int width;
  } columns[] = {{"wb_rate", 14, 9},      {"wb_dose", 26, 9},      {"hours_wb", 38, 4},
                 {"thyroid_rate", 47, 9}, {"thyroid_dose", 59, 9}, {"hours_thyroid", 71, 4}};
  int checked = 0;
  for (int d = 0; d < 5; ++d) {
    for (const auto& c : columns) {
      const Json& n = numbers[std::string(c.name) + "." + distances[d]];
      EXPECT_EQ(n["shown"].get<std::string>().substr(0, c.width),
                at_result.screen.text(8 + 2 * d, c.col, c.width))
          << c.name << " at " << distances[d];
      ++checked;
    }
    EXPECT_EQ(numbers[std::string("wb_rate.") + distances[d]]["value"].get<float>(),
              rr.road.common.whole_body_rates_mrem_h[d]);
    EXPECT_EQ(numbers[std::string("thyroid_dose.") + distances[d]]["value"].get<float>(),
              rr.road.common.projected_doses_mrem[2 * d + 1]);
  }
  EXPECT_EQ(checked, 30);
  EXPECT_EQ(numbers["wb_rate.1mi"]["shown"], " 1.99E-02");
  EXPECT_EQ(e["result"]["texts"]["flow"], " 100000 ");
  EXPECT_EQ(e["result"]["title"], "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE");
  EXPECT_EQ(e["release"]["source_method"], "stack-monitor-channel-a");
  EXPECT_EQ(e["release"]["duration_from"], "not-known");
  EXPECT_EQ(e["release"]["source_term"]["release_rate_ci_s"].get<float>(),
            rr.road.common.kept.release_rate_ci_s);
  EXPECT_TRUE(e["forms"].empty());
}

// The text of a PDF as poppler reads it, every run of blanks and line ends one blank.
std::string pdfText(const fs::path& pdf) {
  const auto run = test::forms::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  EXPECT_EQ(run.status, 0) << pdf << ": " << run.err;
  return std::regex_replace(run.out, std::regex("[ \n\f]+"), " ");
}

// Runs the schema checker of the repository over a record file; its exit status.
int checkAgainstSchema(const fs::path& file) {
  const std::string root = std::string(TX_FIXTURES) + "/../..";
  const std::string command = "python3 " + root + "/tools/check_record.py " + root +
                              "/record/record.schema.json " + file.string() + " >/dev/null";
  return std::system(command.c_str());
}

TEST(RecordSchema, EntriesOfARoadMatchItAndABrokenEntryDoesNot) {
  const fs::path dir = freshFolder("schema");
  {
    RecordedRoad rr(dir / "record.jsonl", "forms:" + (dir / "forms").string());
    workedExampleKeys(rr.road.platform, "Y");
    // The result, off-centerline doses: the whole-body grid only; the plume display.
    rr.road.platform.keys(" Y Y NY ").line("21:00").wait(1).keys("  ");
    rr.road.run();
    rr.recorder->finish();
  }
  auto entries = entriesIn(dir / "record.jsonl");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1]["result"]["kind"], "off-centerline-whole-body");
  EXPECT_EQ(entries[2]["result"]["kind"], "plume-display");
  EXPECT_EQ(entries[2]["result"]["numbers"]["start_h"]["shown"], "21:00");
  // Each result names the forms printed for it.
  ASSERT_EQ(entries[0]["forms"].size(), 1u);
  ASSERT_EQ(entries[1]["forms"].size(), 1u);
  EXPECT_EQ(entries[1]["forms"][0]["kind"], "off-centerline-whole-body");
  ASSERT_FALSE(entries[2]["forms"].empty());
  EXPECT_EQ(entries[2]["forms"][0]["kind"], "plume-location-elevated");
  EXPECT_EQ(checkAgainstSchema(dir / "record.jsonl"), 0);

  // An entry the schema does not describe: a member missing, a result number of a name
  // its kind does not have, one of its numbers missing.
  const struct {
    const char* name;
    std::size_t entry;
    void (*spoil)(Json&);
  } broken[] = {
      {"no answers", 1, [](Json& e) { e.erase("answers"); }},
      {"a distance that is not shown", 0,
       [](Json& e) {
         Json& numbers = e["result"]["numbers"];
         numbers["wb_rate.3mi"] = numbers["wb_rate.2mi"];
       }},
      {"a rate missing", 0, [](Json& e) { e["result"]["numbers"].erase("thyroid_rate.5mi"); }},
      {"an offset off the grid", 1,
       [](Json& e) {
         e["result"]["numbers"]["offset3.25.1mi"] = {{"value", 1}, {"shown", "1"}};
       }},
      {"the plume's place missing", 2, [](Json& e) { e["result"]["numbers"].erase("plume_dots"); }},
  };
  for (const auto& b : broken) {
    Json spoilt = entries[b.entry];
    b.spoil(spoilt);
    std::ofstream(dir / "broken.jsonl") << entries[0].dump() << "\n" << spoilt.dump() << "\n";
    EXPECT_NE(checkAgainstSchema(dir / "broken.jsonl"), 0) << b.name;
  }

  // The entries' digests chain the run: an entry edited as text, removed or added is found
  // where the chain breaks, with the file's lines otherwise as written.
  std::vector<std::string> lines;
  {
    std::ifstream in(dir / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
  }
  ASSERT_EQ(lines.size(), 3u);
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } tampered[] = {
      {"a shown string edited",
       {std::regex_replace(lines[0], std::regex("\" 1\\.99E-02\""), "\" 2.99E-02\""), lines[1],
        lines[2]}},
      {"an entry removed", {lines[0], lines[2]}},
      {"an entry added", {lines[0], lines[1], lines[1], lines[2]}},
      {"the first entry removed", {lines[1], lines[2]}},
  };
  for (const auto& t : tampered) {
    std::ofstream out(dir / "tampered.jsonl");
    for (const std::string& line : t.lines) {
      out << line << "\n";
    }
    out.close();
    EXPECT_EQ(checkAgainstSchema(dir / "tampered.jsonl"), 1 << 8) << t.name;
  }
}

// Single precision, shortest text: a value such as 0.1f is written "0.1", not the double
// 0.10000000149011612, and reads back as the same float.
TEST(Record, NumbersAreShortestSinglePrecisionText) {
  Json j = {{"v", 0.1f}, {"w", 1.99e-2f}, {"x", 530000.0f}};
  EXPECT_EQ(j.dump(), R"({"v":0.1,"w":0.0199,"x":530000.0})");
  EXPECT_EQ(Json::parse(j.dump())["w"].get<float>(), 1.99e-2f);
}

// A form's kind is the one its program handed over with its values, not one found again in
// the printed bytes: a form that said nothing of itself is of no known kind, whatever its
// title, and a form handed over without values keeps none.
TEST(Record, AFormKeepsTheKindItsProgramHandedOver) {
  const fs::path file = freshFolder("form-kind") / "record.jsonl";
  HeadlessPlatform platform;
  Common common;
  record::Recorder recorder({file.string(), "19900615T211500Z-8", "v", "c", "", ".", {}}, common,
                            platform);
  const Listening listening(common.trail, {&recorder});
  common.trail.tell([](TrailListener& l) {
    l.result({ShownKind::Projection, "T", {}, {}});
    l.form({FormKind::EmergencyDirector, {{"wb_rate.1mi", 0.5f, " 5.00E-01"}}});
    l.printed("A FORM WITHOUT ITS USUAL TITLE\r\n\f");
    l.printed("MANUAL INPUT OF ISOTOPIC MIX\r\n\f");
    l.form({FormKind::OffCenterlineWholeBody});
    l.printed("METEOROLOGICAL INFORMATION\r\n\f");
  });
  EXPECT_EQ(recorder.finish(), "");
  const auto entries = entriesIn(file);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(entries[0]["forms"].size(), 3u) << entries[0].dump();
  EXPECT_EQ(entries[0]["forms"][0]["kind"], "emergency-director");
  EXPECT_EQ(entries[0]["forms"][0]["shown"]["wb_rate.1mi"], " 5.00E-01");
  EXPECT_EQ(entries[0]["forms"][1]["kind"], "form");
  EXPECT_FALSE(entries[0]["forms"][1].contains("shown"));
  EXPECT_EQ(entries[0]["forms"][2]["kind"], "off-centerline-whole-body");
  EXPECT_FALSE(entries[0]["forms"][2].contains("shown"));
}

// A record that cannot be written: the run goes on, the entries are counted, the message
// comes once at the end, and the next entry that is written says how many were missed.
TEST(Record, FailedWritesAreCountedAndTheNextEntrySaysHowMany) {
  const fs::path dir = freshFolder("failing");
  const fs::path blocker = dir / "state";
  std::ofstream(blocker) << "a file where the folder should be";
  const fs::path file = blocker / "record.jsonl";

  HeadlessPlatform platform;
  Common common;
  record::Recorder recorder({file.string(), "19900615T211500Z-7", "v", "c", "", ".", {}}, common,
                            platform);
  const Listening listening(common.trail, {&recorder});
  const ShownResult shown{ShownKind::Projection, "T", {{"wb_rate.1mi", 0.5f, " 5.00E-01"}}, {}};
  const auto result = [&] { common.trail.tell([&](TrailListener& l) { l.result(shown); }); };
  const auto next_screen = [&] { common.trail.tell([](TrailListener& l) { l.screen(); }); };
  result();
  next_screen();
  result();
  next_screen();
  EXPECT_FALSE(fs::exists(file));

  fs::remove(blocker);  // the disk mended
  result();
  const std::string message = recorder.finish();
  EXPECT_NE(message.find("2 of 3 entries not written"), std::string::npos) << message;
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;

  const auto entries = entriesIn(file);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["id"], "19900615T211500Z-7-3");
  EXPECT_EQ(entries[0]["missed_before"], 2);
}

// A record file at the file-size limit: the write fails and is counted; the system is not
// ended by the file-size signal.
TEST(Record, AFileAtItsSizeLimitFailsTheWriteWithoutEndingTheRun) {
  const fs::path file = freshFolder("limit") / "record.jsonl";
  record::RecordFile record(file.string());
  ASSERT_TRUE(record.append("{}"));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = record.append(std::string(200, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(record.missedInRun(), 1);
  EXPECT_NE(record.firstFailure().find("cannot write"), std::string::npos);
  // The part that went out is never cut off again (the file may be shared): the next
  // entry starts a line of its own after it, and readers pass over the torn line.
  ASSERT_TRUE(record.append("{\"next\":1}"));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{}\n" + std::string(61, 'x') + "\n{\"next\":1}\n");
}

TEST(Record, ARunWithoutFailuresSaysNothing) {
  const fs::path file = freshFolder("quiet") / "sub" / "record.jsonl";
  HeadlessPlatform platform;
  Common common;
  record::Recorder recorder({file.string(), "19900615T211500Z-8", "v", "c", "", ".", {}}, common,
                            platform);
  const Listening listening(common.trail, {&recorder});
  common.trail.tell([](TrailListener& l) {
    l.result(ShownResult{ShownKind::Projection, "T", {}, {}});
  });
  EXPECT_EQ(recorder.finish(), "");
  const auto entries = entriesIn(file);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].contains("missed_before"));
}

// With the spool destination the Emergency Director form is named in the entry, and its
// table and entry lie beside the PDF.
TEST(Record, SpooledDirectorFormGetsItsTableAndEntryBesideIt) {
  const fs::path dir = freshFolder("spool");
  const fs::path spool = dir / "forms";
  fs::create_directories(spool);
  // The viewer would have saved the PDF at the form feed; it stands in here.
  std::ofstream(spool / "1990-06-15_2115_emergency-director.pdf") << "%PDF";
  RecordedRoad rr(dir / "record.jsonl", "forms:" + spool.string());
  workedExampleKeys(rr.road.platform, "Y");
  rr.road.platform.keys(" ");  // the result screen's key: the form is printed
  rr.road.run();
  rr.recorder->finish();

  const auto entries = entriesIn(dir / "record.jsonl");
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(entries[0]["forms"].size(), 1u) << entries[0].dump();
  EXPECT_EQ(entries[0]["forms"][0]["kind"], "emergency-director");
  EXPECT_EQ(entries[0]["forms"][0]["file"],
            (spool / "1990-06-15_2115_emergency-director.pdf").string());

  std::ifstream csv(spool / "1990-06-15_2115_emergency-director.csv");
  std::stringstream text;
  text << csv.rdbuf();
  EXPECT_EQ(text.str().substr(0, text.str().find('\n')),
            "distance_miles,whole_body_rate_mrem_h,whole_body_dose_mrem,whole_body_hours_to_pag,"
            "child_thyroid_rate_mrem_h,child_thyroid_dose_mrem,child_thyroid_hours_to_pag");
  EXPECT_NE(text.str().find("\n1,0.0199"), std::string::npos) << text.str();
  const Json beside = Json::parse(std::ifstream(spool / "1990-06-15_2115_emergency-director.json"));
  EXPECT_EQ(beside, entries[0]);

  // The summary sheet, drawn from the entry.
  const std::string sheet = pdfText(spool / "1990-06-15_2115_emergency-director_summary.pdf");
  for (const char* expected : {"Record 19900615T211500Z-1-1",
                               "All projected doses below the guides for the 2-hour release",
                               "Release duration not known: 2 hours assumed.",
                               "1 mile 1.99E-02 3.98E-02 > 99 7.97E+00 1.59E+01 > 99"}) {
    EXPECT_NE(sheet.find(expected), std::string::npos) << expected << "\nin: " << sheet;
  }
  test::forms::expectFiveMillimetresInside(spool / "1990-06-15_2115_emergency-director_summary.pdf",
                                           "spooled summary Letter");
}

// The summary sheet beside a spooled Emergency Director form takes the grids shown after
// the projection, the paper, ink and drill text of the spool's options and the plant's
// name; every mark stays 5 mm inside the paper. A folder with a blank in it, quoted.
TEST(RecordSpoolSheet, TheSheetTakesTheGridsAndTheSpoolsOptions) {
  const fs::path dir = freshFolder("sheet");
  const fs::path spool = dir / "My Forms";
  fs::create_directories(spool);
  const fs::path form = spool / "1990-06-15_2115_emergency-director.pdf";
  std::ofstream(form) << "%PDF";
  Settings settings;
  settings.plant_name = "Riverbend Station";
  settings.drill_text = "NOT THIS ONE";
  RecordedRoad rr(dir / "record.jsonl",
                  "forms:\"" + spool.string() + "\" --paper a4 --black --drill-text 'DRILL ONLY'",
                  settings);
  workedExampleKeys(rr.road.platform, "Y");
  // The result, then the whole-body grid and no child-thyroid grid.
  rr.road.platform.keys(" Y Y N");
  rr.road.run();
  EXPECT_EQ(rr.recorder->finish(), "");

  const auto entries = entriesIn(dir / "record.jsonl");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["forms"][0]["file"], form.string());
  EXPECT_TRUE(fs::exists(spool / "1990-06-15_2115_emergency-director.csv"));
  const fs::path sheet = spool / "1990-06-15_2115_emergency-director_summary.pdf";
  const std::string text = pdfText(sheet);
  for (const char* expected : {"Riverbend Station", "Record 19900615T211500Z-1-1",
                               "Off-centerline doses (mrem)", "DRILL ONLY"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
  }
  EXPECT_EQ(text.find("NOT THIS ONE"), std::string::npos);

  const test::forms::GreyImage image = test::forms::renderGrey(sheet.string());
  ASSERT_GT(image.width, 0);
  EXPECT_NEAR(image.width, test::forms::pixelsOfPoints(595.28), 1) << "A4";
  EXPECT_NEAR(image.height, test::forms::pixelsOfPoints(841.89), 1) << "A4";
  test::forms::expectFiveMillimetresInside(sheet, "spooled summary A4");
}

// A sheet that cannot be written (a folder in its place, the file-size limit): the run
// goes on to the next screen, the tables are written, and the end of the run says so once.
TEST(RecordSpoolSheet, ASheetThatCannotBeWrittenIsSaidAtTheEnd) {
  const struct {
    const char* name;
    bool folder_in_the_way;
    rlim_t file_size_limit;  // 0 for none
    const char* says;
  } cases[] = {
      {"a folder in its place", true, 0, "emergency-director_summary.pdf"},
      // The entry, its table and its JSON fit; the sheet does not.
      {"the file-size limit", false, 12000, "File too large"},
  };
  for (const auto& c : cases) {
    const fs::path dir = freshFolder(std::string("no-sheet-") + (c.folder_in_the_way ? "a" : "b"));
    const fs::path spool = dir / "forms";
    fs::create_directories(spool);
    if (c.folder_in_the_way) {
      fs::create_directories(spool / "1990-06-15_2115_emergency-director_summary.pdf");
    }
    std::ofstream(spool / "1990-06-15_2115_emergency-director.pdf") << "%PDF";
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (c.file_size_limit > 0) {
      rlimit small = saved;
      small.rlim_cur = c.file_size_limit;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    std::string message;
    {
      RecordedRoad rr(dir / "record.jsonl", "forms:" + spool.string());
      workedExampleKeys(rr.road.platform, "Y");
      rr.road.platform.keys(" ");
      rr.road.run();
      EXPECT_EQ(rr.road.current(), "TX_PROJ") << c.name;
      message = rr.recorder->finish();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(message.rfind("summary sheets: 1 of 1 not drawn (", 0), 0u) << c.name << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 0) << message;
    EXPECT_EQ(entriesIn(dir / "record.jsonl").size(), 1u) << c.name;
    EXPECT_TRUE(fs::exists(spool / "1990-06-15_2115_emergency-director.csv")) << c.name;
    EXPECT_TRUE(fs::exists(spool / "1990-06-15_2115_emergency-director.json")) << c.name;
    // No part of a sheet is left behind.
    EXPECT_FALSE(fs::exists(spool / "1990-06-15_2115_emergency-director_summary.pdf.part"))
        << c.name;
  }
}

TEST(Record, GridCsvRunsFromThreeMilesLeftToThreeMilesRight) {
  Json e = {{"result", {{"numbers", Json::object()}}}, {"forms", Json::array()}};
  e["result"]["numbers"]["offset3.0.3mi"] = {{"value", 1.5f}, {"shown", ""}};
  e["result"]["numbers"]["offset0.10mi"] = {{"value", 2.5f}, {"shown", ""}};
  const std::string csv = record::gridCsv(e);
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "offset_miles,0.3,1,2,5,10");
  EXPECT_EQ(lines[1], "3,1.5,,,,");
  EXPECT_EQ(lines[13], "0,,,,,2.5");
  EXPECT_EQ(lines[25], "-3,1.5,,,,");
}

// A recalculation drops what it asks again and keeps what it uses again.
TEST(AnswerTrail, ARecalculationDropsTheAnswersItAsksAgain) {
  const std::vector<std::string> given = {"start.date", "met.wind_speed_10m",
                                          "source.monitor_value", "duration.known",
                                          "closing.plume"};
  const struct {
    const char* choice;
    std::vector<std::string> kept;
  } cases[] = {
      {"1", {"start.date", "recalc"}},
      {"2", {"start.date", "source.monitor_value", "duration.known", "recalc"}},
      {"3", {"start.date", "met.wind_speed_10m", "recalc"}},
      {"4", {"start.date", "met.wind_speed_10m", "recalc"}},
  };
  for (const auto& c : cases) {
    AnswerTrail trail;
    for (const auto& name : given) {
      trail.add({name, "x", {}});
    }
    trail.add({"recalc", c.choice, {}});
    std::vector<std::string> names;
    for (const auto& a : trail.answers) {
      names.push_back(a.name);
    }
    EXPECT_EQ(names, c.kept) << "choice " << c.choice;
    EXPECT_EQ(trail.road, 2);
  }
}

}  // namespace
}  // namespace tx
