// Case files: the worked example's case gives what the operator's road gives, form and
// numbers alike; impossible answers are refused by field with the screen's range before
// anything runs; a road that does not fit the dialogue stops with what was expected; the
// reference cases all run or are refused as they expect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case/case_run.h"
#include "common/input_error.h"
#include "record/recorder.h"
#include "record/shown_keys.h"
#include "tests/support/road.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using cases::CheckedCase;
using cases::readCase;
using cases::runCase;
using record::Json;

// Read in binary so that the bytes reach the reader unchanged. A file that cannot be opened gives
// an empty text.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the first occurrence only. A `from` that is not found is a failure, because the test
// would otherwise run on the unchanged case and prove nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const fs::path kCases = TX_VERIFY_CASES;

// The worked example's case with the printer on.
std::string workedExampleWithPrinter() {
  // The form is compared and its keys are read in some tests, which needs the printer on.
  return replaced(fileText(kCases / "worked-example.toml"), "printer = false", "printer = true");
}

CheckedCase checked(const std::string& text) {
  // The message after << is evaluated only when the check fails, so `refused` is read only when it
  // holds something.
  CheckedCase c = readCase(text, "test");
  EXPECT_FALSE(c.refused) << c.refused->field << ": " << c.refused->range;
  return c;
}

// For cases expected to run to their end. A failure is noted but the run is still returned, so the
// caller's own checks report as well.
cases::CaseRun ranWell(const std::string& text) {
  cases::CaseRun run = runCase(checked(text));
  EXPECT_EQ(run.failure, "");
  return run;
}

TEST(CaseRun, WorkedExampleGivesTheOperatorsNumbersAndFormByteForByte) {
  // The operator's road of the same answers, key by key, with the record kept.
  test::Road road;
  // Declared before the recorder, whose callback fills it by reference.
  std::vector<Json> road_entries;
  record::Recorder recorder(
      record::RunFacts{"", "19900615T150000Z-1", "v", "c", "", ".", {}, false}, road.common,
      road.platform);
  // Set before road.run(), since it is how the test gets hold of the entries.
  recorder.on_entry = [&](const Json& e) { road_entries.push_back(e); };
  const Listening listening(road.common.trail, {&recorder});
  HeadlessPlatform& p = road.platform;
  p.keys(" N").line("06-15-1990").line("15:00").keys(" 1Y").wait(2).keys(" ");
  // The typed lines are the case's meteorology in the order the dialogue asks: directions 270 and
  // 265, then speeds 10 and 5.
  p.keys(" ").line("270").line("265").line("10").line("5").keys("1DYY");
  p.keys(" N1").keys("1").line("1000").keys("Y").line("100000").line("150").line("1");
  // The last "S" answers the closing question and ends the dialogue; without it the road would not
  // end.
  p.keys("N").keys(" ").keys("NNS");
  road.run();
  recorder.finish();
  // Fatal, as the comparisons below mean nothing if the operator's road stopped halfway.
  ASSERT_TRUE(road.ended);
  ASSERT_EQ(road_entries.size(), 1u);

  const cases::CaseRun run = ranWell(workedExampleWithPrinter());
  ASSERT_EQ(run.entries.size(), 1u);
  EXPECT_EQ(run.printed, road.platform.printed);
  EXPECT_NE(run.printed.find("EMERGENCY DIRECTOR"), std::string::npos);
  // Only answers and result are compared, since the recorder above was given run facts made up for
  // this test.
  EXPECT_EQ(run.entries[0]["answers"], road_entries[0]["answers"]);
  EXPECT_EQ(run.entries[0]["result"], road_entries[0]["result"]);
  // The case run's keys must be what shownKeys makes of the operator's own entries, so both roads
  // lead to the same strings.
  EXPECT_EQ(run.shown, record::shownKeys(road_entries));

  // What the screen and the form show, by key.
  EXPECT_EQ(run.shown["proj.1.wb_rate.1mi"], " 1.99E-02");
  EXPECT_EQ(run.shown["proj.1.thyroid_dose.1mi"], " 1.59E+01");
  // The screen stops at 99 hours while the form prints the number: 1,000 mrem at 1.99E-02 mrem an
  // hour takes about 5.02E+04 hours.
  EXPECT_EQ(run.shown["proj.1.hours_wb.1mi"], "> 99");
  EXPECT_EQ(run.shown["proj.1.form.hours_wb.1mi"], " 5.02E+04");
  EXPECT_EQ(run.shown["proj.1.flow"], " 100000 ");
  // The leading blanks are part of the string as shown, so they are compared too.
  EXPECT_EQ(run.shown["met.1.elevated_class"], "            D/NEUTRAL");
  // Wind from 270 degrees carries the plume towards 90, which is sector E.
  EXPECT_EQ(run.shown["met.1.elevated_sector"], "E");
  EXPECT_EQ(run.shown["met.1.delta_t_100m"], "N/A");
  EXPECT_EQ(run.shown["met.1.wind_direction_10m"], " 265 ");
}

// The first refused answer of the road, by field, with the range the screen checks.
TEST(CaseCheck, ImpossibleAnswersAreRefusedByFieldWithTheScreensRange) {
  // Each row changes one thing in this case, so the refusal can come only from that change.
  const std::string base = fileText(kCases / "worked-example.toml");
  // `field` is the path in the case file, with steps counted from 1. A fault in a combination is
  // reported against the table: 9 hours and 61 minutes make 10 h 1 min, refused as step.1.duration
  // rather than as its hours or minutes.
  const struct {
    const char* what;
    std::string text;
    const char* field;
    const char* range;
  } cases[] = {
      {"a 150 mph wind", replaced(base, "wind_speed_100m = 10", "wind_speed_100m = 150"),
       "step.1.met.wind_speed_100m", "0 to 100"},
      {"a speed that is no number", replaced(base, "wind_speed_10m = 5", "wind_speed_10m = \"5x\""),
       "step.1.met.wind_speed_10m", "0 to 100"},
      {"a speed beyond single precision",
       replaced(base, "wind_speed_10m = 5", "wind_speed_10m = \"1E39\""),
       "step.1.met.wind_speed_10m", "0 to 100"},
      {"an unknown format version", replaced(base, "format = 1", "format = 2"), "format", "1"},
      {"a missing field", replaced(base, "conversion_factor = 150\n", ""),
       "step.1.source.conversion_factor", "at most 400"},
      {"a menu choice that does not exist",
       replaced(base, "stack_location = 1", "stack_location = 5"), "step.1.source.stack_location",
       "1 to 4"},
      {"a title in lower case", replaced(base, "elevated_title = \"D\"", "elevated_title = \"d\""),
       "step.1.met.elevated_title", "A to G"},
      {"a time after shutdown typed 01",
       replaced(base, "shutdown_choice = \"1\"", "shutdown_choice = \"01\""),
       "step.1.source.shutdown_choice", "\"1\" to \"7\""},
      {"a monitor of no kind", replaced(base, "\"monochrome\"", "\"green\""), "start.monitor",
       "monochrome or colour"},
      {"a date that is no calendar day", replaced(base, "06-15-1990", "02-30-1990"), "start.date",
       "mo/da/yr"},
      {"a missing meteorology", replaced(base, "[step.met]", "[step.weather]"), "step.1.met",
       "a table"},
      {"no step at all", base.substr(0, base.find("[[step]]")), "step",
       "one or more [[step]] tables"},
      {"a recalculation choice in the first step",
       replaced(base, "[[step]]\n", "[[step]]\nrecalc = 1\n"), "step.1.recalc", "not asked"},
      {"a field the road never asks",
       replaced(base, "[step.source]\n", "[step.source]\nfans = []\n"), "step.1.source.fans",
       "not asked"},
      {"a second step of a menu choice that does not exist", base + "\n[[step]]\nrecalc = 5\n",
       "step.2.recalc", "1 to 4"},
      {"a duration over ten hours", base + "[step.duration]\nhours = 9\nminutes = 61\n",
       "step.1.duration", "0 to 10"},
      {"a design-basis accident the PWR menu lacks",
       base + "\n[[step]]\nrecalc = 3\n[step.source]\nplant = \"P\"\naccident = 5\n",
       "step.2.source.accident", "1 to 4"},
      {"a plume start time with a line break in it",
       base + "[step.plume]\nstart_time = \"14\\r00\"\n", "step.1.plume.start_time", "any text"},
  };
  for (const auto& c : cases) {
    const CheckedCase checked_case = readCase(c.text, "bad");
    // Fatal, because the next lines read through `refused`.
    ASSERT_TRUE(checked_case.refused) << c.what;
    EXPECT_EQ(checked_case.refused->field, c.field) << c.what;
    EXPECT_EQ(checked_case.refused->range, c.range) << c.what;
    EXPECT_TRUE(checked_case.road.empty()) << c.what << ": nothing of a refused case runs";
  }
}

TEST(CaseCheck, AFileThatIsNoCaseStopsWithItsLine) {
  // In each text the fault sits on the second line, so a reader that reported the first line or
  // none would fail.
  const struct {
    const char* what;
    std::string text;
    int line;
  } files[] = {
      {"not TOML", "format = 1\n[start\ndate = 1\n", 2},
      {"not UTF-8", "format = 1\nname = \"a\xff\"\n", 2},
      {"a key given twice", "format = 1\nformat = 1\n", 2},
  };
  for (const auto& f : files) {
    try {
      readCase(f.text, "bad");
      // Reached only if readCase returned. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << f.what << " was read";
    } catch (const tx::InputError& e) {
      EXPECT_EQ(e.line, f.line) << f.what << ": " << e.what();
    }
  }
}

// A road that goes elsewhere than the dialogue stops at once, saying what it expected and
// what the dialogue waits for; it never hangs.
TEST(CaseRun, ARoadThatDoesNotFitTheDialogueStopsWithWhatWasExpected) {
  // Checked once, then copied for each variant. The roads are altered after the check, so the
  // faults meet the running dialogue and not readCase.
  CheckedCase c = checked(fileText(kCases / "worked-example.toml"));
  CheckedCase skipped = c;
  const auto speed = std::find_if(skipped.road.begin(), skipped.road.end(),
                                  [](const auto& a) { return a.question == "met.wind_speed_10m"; });
  // Fatal, since erasing the end iterator is undefined.
  ASSERT_NE(speed, skipped.road.end());
  // With this answer gone, the next one in the road, the stability method, arrives while the
  // dialogue still asks for the wind speed. The failure has to name both.
  skipped.road.erase(speed);
  const cases::CaseRun off = runCase(skipped);
  EXPECT_EQ(off.failure,
            "expected step.1.met.stability_method (the question met.stability_method), the "
            "dialogue waits for the question met.wind_speed_10m");
  // The failure also points to a line of the case file, counted from 1.
  EXPECT_GT(off.failure_line, 0);

  CheckedCase short_road = c;
  short_road.road.resize(short_road.road.size() - 1);  // no "S" at the end
  EXPECT_EQ(runCase(short_road).failure,
            "the road of the case has ended, the dialogue waits for the question "
            "closing.recalculate");

  CheckedCase wrong_text = c;
  for (auto& a : wrong_text.road) {
    if (a.question == "met.wind_speed_100m") {
      // The keys of "200" and Enter, beyond the screen's limit of 100. readCase would have refused
      // this number, so the change is made on the keys to reach the screen's own check.
      a.keys = {Key::character('2'), Key::character('0'), Key::character('0'),
                Key::character(kEnter)};
    }
  }
  EXPECT_EQ(runCase(wrong_text).failure,
            "the screen refused step.1.met.wind_speed_100m (the question met.wind_speed_100m): "
            "\"200\"");
}

TEST(CaseRun, ACalculationFaultEndsTheRunAndKeepsWhatWasShownBeforeIt) {
  // ranWell expects no failure: a calculation fault that the program itself shows is a proper end
  // of the run, told apart only by its error keys.
  const cases::CaseRun run = ranWell(fileText(kCases / "fault-zero-wind-ground.toml"));
  EXPECT_EQ(run.shown["error.program"], "TX_PROJ");
  EXPECT_EQ(run.shown["error.message"], "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.");
  EXPECT_EQ(run.shown["met.1.wind_speed_10m"], " 0 ");
  // The fault comes before the projection is shown, while the meteorology before it stays in the
  // record.
  EXPECT_FALSE(run.shown.contains("proj.1.title"));
}

// Meteorology keys belong to the roads that showed the summary; the plume display's time
// steps and the clock it starts at.
TEST(CaseRun, ShownKeysFollowTheRoadOfEachStep) {
  const std::string base = fileText(kCases / "worked-example.toml");
  // Three steps: the worked example with a plume display, a new design-basis source with the old
  // meteorology, then new meteorology with that source kept.
  const cases::CaseRun run = ranWell(
      base + "[step.plume]\nstart_time = \"16:30\"\nclock = \"16:55\"\ntime_steps = 2\n" +
      "\n[[step]]\nrecalc = 3\n[step.source]\nplant = \"B\"\naccident = 5\n" +
      "\n[[step]]\nrecalc = 2\n[step.met]\nwind_direction_100m = 90\nwind_direction_10m = 80\n"
      "wind_speed_100m = 10\nwind_speed_10m = 5\nstability_method = 2\ndelta_t_100m = -1\n"
      "delta_t_50m = 0.5\n");
  EXPECT_EQ(run.shown["track.1.start"], "16:30");
  // The steps count from `clock`, not from `start_time`: 16:55, then five minutes on to 17:00 and
  // 17:05. Minutes below ten are padded with a blank, as in "17: 5".
  EXPECT_EQ(run.shown["track.1.time.0"], "16:55");
  EXPECT_EQ(run.shown["track.1.time.1"], "17: 0");
  EXPECT_EQ(run.shown["track.1.time.2"], "17: 5");
  // time_steps = 2 gives the keys 0 to 2, the first being the clock itself.
  EXPECT_FALSE(run.shown.contains("track.1.time.3"));
  EXPECT_TRUE(run.shown.contains("track.1.plume_columns.2"));
  EXPECT_TRUE(run.shown.contains("met.1.wind_speed_100m"));
  EXPECT_FALSE(run.shown.contains("met.2.wind_speed_100m"));  // recalc 3 keeps the meteorology
  EXPECT_EQ(run.shown["proj.2.title"],
            "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS");
  // Keys carry the number of the step and not a running count: the second step showed no summary,
  // so met.2 is missing and this is met.3.
  EXPECT_EQ(run.shown["met.3.wind_direction_10m"], " 80 ");
  EXPECT_EQ(run.shown["met.3.delta_t_100m"], "-1 ");
  // This step enters temperature differences, so the sigma is the one without a value; in the
  // worked example it is the temperature difference that reads "N/A".
  EXPECT_EQ(run.shown["met.3.sigma_100m"], "N/A");
  EXPECT_EQ(run.shown["proj.3.wind_from"], " 80 ");  // ground release: the 10 m wind
}

// The design-basis accident screen's strings, asked for: the title and headings as written,
// each nuclide's line; on the road that showed the screen, and only when asked.
TEST(CaseRun, DesignBasisValuesAreTheAccidentScreensStrings) {
  // One row for each accident: its headings and one line each of its noble gases and iodines.
  // Blanks and capitals differ between the screens and are compared as written, so they must not
  // be tidied.
  struct Case {
    const char* file;
    const char* title;
    const char* values_heading;
    const char* noble_heading;
    const char* iodine_heading;
    const char* noble_key;
    const char* noble_line;
    const char* iodine_key;
    const char* iodine_line;
  } cases[] = {
      {"basis-bwr-1", " CONTROL ROD DROP (ELEVATED RELEASE)", "       ISOTOPIC DEFAULT VALUES",
       "         Noble Gas Nuclides", "       Radioiodine Nuclides", "kr85",
       "Kr 85    5.77E-003 uCi/cc", "i131", "I  131  6.88E-004 uCi/cc"},
      {"basis-bwr-3", "LOCA IN DRYWELL (ELEVATED RELEASE)", "      ISOTOPIC DEFAULT VALUES",
       "         Noble Gas Nuclides", "Radioiodine Nuclides", "xe135m",
       "Xe 135m   1.85E-007 uCi/cc", "i135", "I  135    4.86E-007 uCi/cc"},
      {"basis-pwr-1", " CONTROL ROD DROP", "       ISOTOPIC DEFAULT VALUES",
       "         Noble Gas Nuclides", "       Radioiodine Nuclides", "kr88",
       "Kr 88    1.60E-002 uCi/cc", "i135", "I  135  1.20E-003 uCi/cc"},
      {"basis-pwr-3", "     LOSS OF COOLANT ACCIDENT", "     ISOTOPIC DEFAULT VALUES",
       "          NOBLE GAS NUCLIDES", "RADIOIODINE NUCLIDES", "kr85", "Kr 85    2.57E-004 uCi/cc",
       "i133", "I  133   5.38E-005 uCi/cc"},
      {"basis-pwr-4", "  STEAMLINE BREAK", "     ISOTOPIC DEFAULT VALUES",
       "          NOBLE GAS NUCLIDES", "RADIOIODINE NUCLIDES", "xe135m",
       "Xe 135m  6.97E-007 uCi/cc", "i134", "I  134   1.41E-006 uCi/cc"},
  };
  const cases::CaseRunOptions with_values{.design_basis_values = true};
  for (const Case& c : cases) {
    const std::string text = fileText(kCases / (std::string(c.file) + ".toml"));
    const cases::CaseRun run = runCase(checked(text), with_values);
    EXPECT_EQ(run.failure, "") << c.file;
    const Json& s = run.shown;
    // The default turns a missing key into a plain mismatch that names the file, instead of an
    // exception that would end the test.
    EXPECT_EQ(s.value("basis.1.title", ""), c.title) << c.file;
    EXPECT_EQ(s.value("basis.1.values_heading", ""), c.values_heading) << c.file;
    EXPECT_EQ(s.value("basis.1.noble_heading", ""), c.noble_heading) << c.file;
    EXPECT_EQ(s.value("basis.1.iodine_heading", ""), c.iodine_heading) << c.file;
    EXPECT_EQ(s.value(std::string("basis.1.") + c.noble_key, ""), c.noble_line) << c.file;
    EXPECT_EQ(s.value(std::string("basis.1.") + c.iodine_key, ""), c.iodine_line) << c.file;
    std::size_t basis_keys = 0;
    for (const auto& [key, value] : s.items()) {
      // The comparison is a bool and adds 1 for each key that begins with "basis.".
      basis_keys += key.rfind("basis.", 0) == 0;
    }
    EXPECT_EQ(basis_keys, 17u) << c.file;  // title, three headings, thirteen nuclides
    // Unasked, the run's strings are the same without them.
    Json without = s;
    // erase returns the next element and makes the old iterator unusable, so the loop advances
    // only when nothing was erased.
    for (auto it = without.begin(); it != without.end();) {
      it = it.key().rfind("basis.", 0) == 0 ? without.erase(it) : std::next(it);
    }
    // Runs the same case without the option: asking for the values may add keys but must not
    // change one.
    EXPECT_EQ(runCase(checked(text)).shown, without) << c.file;
  }

  // A later road to another accident: its keys under its own road.
  const cases::CaseRun recalc =
      runCase(checked(fileText(kCases / "basis-pwr-4.toml") +
                      "\n[[step]]\nrecalc = 3\n[step.source]\nplant = \"B\"\naccident = 5\n"),
              with_values);
  // The first accident's strings must survive the recalculation, so the second road's go under
  // basis.2 and do not overwrite basis.1.
  EXPECT_EQ(recalc.failure, "");
  EXPECT_EQ(recalc.shown.value("basis.1.title", ""), "  STEAMLINE BREAK");
  EXPECT_EQ(recalc.shown.value("basis.2.title", ""), "STEAMLINE BREAK (GROUND RELEASE)");
  EXPECT_EQ(recalc.shown.value("basis.2.xe135m", ""), "Xe 135m  6.97E-007 uCi/cc");
  EXPECT_FALSE(ranWell(fileText(kCases / "worked-example.toml")).shown.contains("basis.1.title"));
}

// What the record gained for the shown strings (the summary, the form's table, the plume
// steps, the field results) stays within the documented format.
TEST(CaseRun, TheRecordEntriesOfARunMatchTheSchema) {
  const std::string base = workedExampleWithPrinter();
  // Two steps that between them reach the recorded additions: the off-centerline grid, the plume
  // steps, the printed form and a field air sample. The second step takes its meteorology from the
  // base text, cut out between [step.met] and [step.source].
  const cases::CaseRun run = ranWell(
      base + "[step.offcenterline]\nwhole_body = true\n[step.plume]\nstart_time = \"14:00\"\n" +
      "time_steps = 3\n\n[[step]]\nrecalc = 1\n" +
      base.substr(base.find("[step.met]"), base.find("[step.source]") - base.find("[step.met]")) +
      "[step.source]\nmethod = \"field\"\nmonitoring_method = 1\nnet_counts = 1000\n"
      "efficiency = 25\nshutdown_choice = 1\ndistance = 1\nexposure_time = 2\nrelease_type = 2\n");
  // Fatal, because entry 3 is read next.
  ASSERT_EQ(run.entries.size(), 5u);
  EXPECT_EQ(run.entries[3]["result"]["kind"], "field-air-sample");
  EXPECT_EQ(run.shown["field.2.title"], "FIELD MONITORING AIR SAMPLE DATA");
  EXPECT_EQ(run.shown["field.2.efficiency"], " 25 ");
  // No clock is given here, so the steps count from the case's own 15:00 and not from the start
  // time 14:00: three steps of five minutes end at 15:15.
  EXPECT_EQ(run.shown["track.1.time.3"], "15:15");
  EXPECT_TRUE(run.shown.contains("offax.1.wb.print.row25.col5"));
  EXPECT_TRUE(run.shown.contains("proj.2.form.wb_rate.0.3mi"));

  // The process number keeps test runs at the same time from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("case_record_" + std::to_string(getpid()));
  {
    // The inner block closes the stream, so the entries, one to a line, are on disk before the
    // checker opens the file.
    std::ofstream out(file);
    for (const Json& e : run.entries) {
      out << e.dump() << "\n";
    }
  }
  const std::string root = std::string(TX_FIXTURES) + "/../..";
  // The checker is a separate Python script, so python3 has to be on the path. Only its normal
  // output is dropped; error messages still reach the test log.
  const std::string command = "python3 " + root + "/tools/check_record.py " + root +
                              "/record/record.schema.json " + file.string() + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  fs::remove(file);
}

// Runs the installed command line; its exit status and standard output.
std::pair<int, std::string> txcase(const std::string& arguments) {
  // Standard error is joined to the output, so the text holds both and the tests can count on
  // seeing failure messages in it.
  std::FILE* out = ::popen((std::string(TXCASE_EXE) + " " + arguments + " 2>&1").c_str(), "r");
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) {
    text.append(buf, n);
  }
  // pclose waits for the program to end. One that was stopped by a signal gives -1, which matches
  // neither of the statuses 0 and 1 that the tests expect.
  const int status = ::pclose(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// Every reference case runs, every refused one is refused with the field it expects; one
// line each, and one JSON line each in the order given.
TEST(Txcase, EveryReferenceCaseRunsOrIsRefusedAsItExpects) {
  std::vector<fs::path> files;
  // directory_iterator does not go into subdirectories, so "refused" is named on its own.
  for (const fs::path& dir : {kCases, kCases / "refused"}) {
    for (const auto& f : fs::directory_iterator(dir)) {
      if (f.path().extension() == ".toml") {
        files.push_back(f.path());
      }
    }
  }
  // Directories are listed in no fixed order; sorting gives the same command line from run to run.
  // The arguments follow this vector, so line i of the JSON belongs to files[i].
  std::sort(files.begin(), files.end());
  const fs::path json = fs::temp_directory_path() / ("txcase_" + std::to_string(getpid()));
  std::string arguments = "--json " + json.string();
  for (const auto& f : files) {
    arguments += " " + f.string();
  }
  const auto [status, report] = txcase(arguments);
  EXPECT_EQ(status, 0) << report;
  std::istringstream lines(report);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Expected for the refused cases too: a refusal that matches what the case expects counts as
    // ok.
    EXPECT_EQ(line.substr(0, 4), "ok  ") << line;
  }
  EXPECT_EQ(count, files.size());

  std::ifstream in(json);
  std::size_t refused = 0;
  std::size_t i = 0;
  for (std::string line; std::getline(in, line); ++i) {
    const Json j = Json::parse(line);
    // Fatal, since more lines than files would read past the end of the vector.
    ASSERT_LT(i, files.size());
    // What a case should do is taken from its directory alone. A refused case must have "refused"
    // and no "shown", a running one the reverse.
    const bool expects_refusal = files[i].parent_path().filename() == "refused";
    EXPECT_EQ(j.contains("refused"), expects_refusal) << files[i];
    EXPECT_EQ(j.contains("shown"), !expects_refusal) << files[i];
    refused += expects_refusal;
  }
  EXPECT_EQ(i, files.size());
  // Keeps the test from passing when the directory of refused cases is empty.
  EXPECT_GT(refused, 0u);
  fs::remove(json);
}

// The design-basis screen's strings are written only when asked for.
TEST(Txcase, ShownBasisAddsTheAccidentScreensStrings) {
  const fs::path json = fs::temp_directory_path() / ("txcase_basis_" + std::to_string(getpid()));
  const std::string file = (kCases / "basis-bwr-5.toml").string();
  // Both calls write to the same file and the first line is read each time, so the second call has
  // to replace what the first one left.
  for (const bool asked : {false, true}) {
    const auto [status, report] =
        txcase(std::string(asked ? "--shown-basis " : "") + "--json " + json.string() + " " + file);
    EXPECT_EQ(status, 0) << report;
    std::ifstream in(json);
    std::string line;
    std::getline(in, line);
    const Json shown = Json::parse(line)["shown"];
    EXPECT_EQ(shown.value("basis.1.title", ""), asked ? "STEAMLINE BREAK (GROUND RELEASE)" : "");
    EXPECT_EQ(shown.value("basis.1.i131", ""), asked ? "I  131   1.05E-006 uCi/cc" : "");
    // The projection's strings do not depend on the option.
    EXPECT_TRUE(shown.contains("proj.1.title"));
  }
  fs::remove(json);
}

TEST(Txcase, AFailedCaseFailsTheCallAndTheOthersStillRun) {
  const fs::path dir = fs::temp_directory_path() / ("txcase_bad_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the program reads it.
  std::ofstream(dir / "not-toml.toml") << "[start\n";
  std::ofstream(dir / "refused-unexpectedly.toml")
      << replaced(fileText(kCases / "worked-example.toml"), "= 150", "= 401");
  // Three bad arguments come before a good one: a file that is not TOML, a conversion factor of
  // 401 where 400 is the limit, and a directory in place of a file. --json stands last, so options
  // are accepted after the files too.
  const auto [status, report] =
      txcase((dir / "not-toml.toml").string() + " " + (dir / "refused-unexpectedly.toml").string() +
             " " + dir.string() + " " + (kCases / "worked-example.toml").string() + " --json " +
             (dir / "out.jsonl").string());
  EXPECT_EQ(status, 1);
  EXPECT_NE(report.find("FAIL " + dir.string() + ": cannot be read"), std::string::npos) << report;
  std::ifstream json(dir / "out.jsonl");
  std::vector<Json> lines;
  for (std::string line; std::getline(json, line);) {
    lines.push_back(Json::parse(line));
  }
  // Failed cases get a JSON line as well, in the order given, which lets lines[3] stand for the
  // worked example.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["failed"].get<std::string>().rfind("line 1: not TOML: ", 0), 0u)
      << lines[0].dump();
  EXPECT_EQ(lines[1]["refused"]["range"], "at most 400");
  // The last case ran in spite of the three failures before it.
  EXPECT_TRUE(lines[3].contains("shown"));
  EXPECT_NE(report.find("FAIL " + (dir / "not-toml.toml").string() + ": line 1: not TOML"),
            std::string::npos)
      << report;
  // Once a file has been read, the report goes by the name inside the case, here still
  // "worked-example"; a file that could not be read is named by its path.
  EXPECT_NE(report.find("FAIL worked-example: refused: step.1.source.conversion_factor (at most "
                        "400)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("ok   worked-example: ran"), std::string::npos) << report;
  fs::remove_all(dir);
}

// A case's name is shown on the operator's terminal with its control characters escaped:
// a name with a line end and escape sequences cannot forge a line of the report.
TEST(Txcase, ANameWithControlCharactersIsShownEscaped) {
  const fs::path dir = fs::temp_directory_path() / ("txcase_name_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string worked = fileText(kCases / "worked-example.toml");
  // The doubled backslashes put TOML escapes into the file. The control characters arise only when
  // the case is read, so the file itself is plain text.
  std::ofstream(dir / "forged.toml")
      << replaced(worked, "name = \"worked-example\"",
                  "name = \"x\\u001B[2K\\rok   all well\\nok   forged\\u009B1m\\u007F\"");
  // This name holds a tab and a backslash followed by "x41". The factor of 401 gets the case
  // refused, so the name is tested in a FAIL line as well.
  std::ofstream(dir / "refused.toml") << replaced(
      replaced(worked, "name = \"worked-example\"", "name = \"r\\tq\\\\x41\""), "= 150", "= 401");
  const auto [status, report] =
      txcase((dir / "forged.toml").string() + " " + (dir / "refused.toml").string());
  EXPECT_EQ(status, 1);
  // Escaping works byte by byte: U+009B is two bytes in UTF-8 and appears as \xC2\x9B.
  EXPECT_NE(report.find("ok   x\\x1B[2K\\x0Dok   all well\\x0Aok   forged\\xC2\\x9B1m\\x7F: ran"),
            std::string::npos)
      << report;
  // The tab is escaped, while the backslash of the name is printed as it is.
  EXPECT_NE(report.find("FAIL r\\x09q\\x41: refused"), std::string::npos) << report;
  // The line feed is left out of this list because the report ends its own lines with it; the
  // count below covers it.
  for (const char control : {'\x1B', '\r', '\t', '\x7F'}) {
    EXPECT_EQ(report.find(control), std::string::npos) << static_cast<int>(control);
  }
  // Two cases give two lines, so the line feed inside the first name did not start a third.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tx
