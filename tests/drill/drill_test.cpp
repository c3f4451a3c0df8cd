// The drill tool: a scenario's readings worked backwards give back its release when typed
// through the programs; the tower readings give its classes; teams read nothing before the
// plume arrives; impossible scenarios are refused by field, and readings the screens would
// refuse are said.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "case/case_run.h"
#include "drill/answer_key.h"
#include "drill/drill_sheets.h"
#include "drill/marking.h"
#include "drill/readings.h"
#include "drill/scenario.h"
#include "programs/meteo/stability.h"
#include "tests/support/files.h"
#include "tests/support/pdf_text.h"

namespace tx::drill {
namespace {

// A one-step scenario: its release table's lines and optional team tables after a fixed
// meteorology (elevated class D at 12 mph, ground class E at 6 mph).
std::string scenarioText(const std::string& release, const std::string& teams = "",
                         const std::string& tower = "") {
  return "date = \"04/15/2027\"\ntime = \"08:00\"\n[[step]]\n[step.met]\n"
         "wind_direction_100m = 225\nwind_speed_100m = 12\nwind_direction_10m = 220\n"
         "wind_speed_10m = 6\nelevated_class = \"D\"\nground_class = \"E\"\n" +
         tower + "[step.release]\n" + release + teams;
}

constexpr const char* kTeams =
    "[[step.team]]\nname = \"Survey\"\ndistance = 0\nmethod = \"area-survey\"\n"
    "[[step.team]]\nname = \"Sampler\"\ndistance = 0\nmethod = \"air-sample\"\nefficiency = 25\n";

Scenario exampleScenario() {
  std::ifstream in(std::string(TX_SCENARIOS) + "/two-hour-drill.toml");
  std::ostringstream text;
  text << in.rdbuf();
  return readScenario(text.str(), "two-hour-drill");
}

struct LoopCase {
  const char* name;
  std::string release;
  float expected_rate_ci_s;  // the release rate each stack and ground road must give back
  int roads;                 // the roads the step offers
  // What the field roads give back: the release's whole-body strength over the time after
  // shutdown's factor, which is the release rate unless the release was measured as a
  // concentration (a mixture factor of 316,000).
  float field_ratio = 1;
};

// Every source method at both heights: each road's readings, typed through the programs,
// give back the scenario's release rate to the rounding of the printed readings (the field
// roads: the rate their back-calculation gives with the step's time after shutdown).
TEST(DrillClosedLoop, EveryMethodGivesBackTheRelease) {
  const LoopCase cases[] = {
      {"elevated rate",
       "height = \"elevated\"\nrate = 2.0\nhours_after_shutdown = 1.5\nflow = 100000\n", 2.0f, 6},
      // So thin a stack concentration lies below the PASS scale: no PASS road.
      {"elevated rate, low flow, 2.5 h",
       "height = \"elevated\"\nrate = 0.05\nhours_after_shutdown = 0\nflow = 45000\n"
       "conversion_factor = 120\nduration = 2.5\n",
       0.05f, 5},
      {"elevated concentration",
       "height = \"elevated\"\nconcentration = 0.01\nflow = 80000\nhours_after_shutdown = 4\n",
       0.01f * 80000 * 4.72E-4f, 6, 316000.0f / 370000.0f},
      {"ground rate", "height = \"ground\"\nrate = 0.3\nhours_after_shutdown = 2.5\nflow = 5000\n",
       0.3f, 3},
      {"ground concentration",
       "height = \"ground\"\nconcentration = 0.05\nflow = 5000\nhours_after_shutdown = 12\n",
       0.05f * 5000 * 4.72E-4f, 3, 316000.0f / 120000.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Scenario s = readScenario(scenarioText(c.release, kTeams), "loop");
    const auto data = drillData(s);
    const auto key = answerKey(s, data);
    ASSERT_EQ(key.size(), 1u);
    ASSERT_EQ(key[0].roads.size(), static_cast<std::size_t>(c.roads));
    for (const KeyRoad& r : key[0].roads) {
      SCOPED_TRACE(r.method);
      ASSERT_EQ(r.failure, "");
      const bool field = r.method.starts_with("field");
      EXPECT_NEAR(r.release_rate_back_ci_s / c.expected_rate_ci_s, field ? c.field_ratio : 1.0f,
                  1E-3f);
    }
  }
}

// Every step of the example drill closes the loop: each stack road and each centerline
// team gives back the step's release rate, before and after the release rises and the wind
// turns.
TEST(DrillClosedLoop, EveryStepOfTheExample) {
  const Scenario s = exampleScenario();
  const auto data = drillData(s);
  const auto key = answerKey(s, data);
  ASSERT_EQ(key.size(), 7u);  // the first step has no release
  int checked = 0;
  for (const KeyStep& k : key) {
    const float rate = data[static_cast<std::size_t>(k.step - 1)].release_rate_ci_s;
    for (const KeyRoad& r : k.roads) {
      SCOPED_TRACE("step " + std::to_string(k.step) + " " + r.method);
      ASSERT_EQ(r.failure, "");
      const bool off_centerline = r.team > 0 && s.steps[static_cast<std::size_t>(k.step - 1)]
                                                        .teams[static_cast<std::size_t>(r.team - 1)]
                                                        .offset_miles != 0;
      if (!off_centerline) {
        EXPECT_NEAR(r.release_rate_back_ci_s / rate, 1.0f, 1E-3f);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 7 * 4 + 6);  // four stack roads a step, Team Alpha from step 3 on
}

// The mixes and the design-basis accidents have no release rate to give back: their roads
// run, and the projection road's whole-body doses equal the truth's.
TEST(DrillClosedLoop, MixAndDesignBasisProjectTheTruth) {
  const std::string mix =
      "flow = 20000\n[step.release.mix]\nkr88 = 1E-3\nxe133 = 5E-2\ni131 = 2E-5\n";
  const std::string releases[] = {
      "height = \"elevated\"\n" + mix,
      "height = \"ground\"\n" + mix,
      "design = \"PWR\"\naccident = 2\n",
      "design = \"BWR\"\naccident = 4\n",
  };
  for (const std::string& release : releases) {
    SCOPED_TRACE(release);
    const Scenario s = readScenario(scenarioText(release), "truth");
    const auto key = answerKey(s, drillData(s));
    ASSERT_EQ(key.size(), 1u);
    ASSERT_EQ(key[0].roads.size(), 1u);
    const KeyRoad& r = key[0].roads[0];
    ASSERT_EQ(r.failure, "");
    for (std::size_t i = 0; i < kDistances; ++i) {
      const float truth = key[0].true_whole_body_dose_mrem[i];
      EXPECT_NEAR(r.whole_body_dose_mrem[i], truth, std::fabs(truth) * 1E-4f) << i;
      const float thyroid = key[0].true_thyroid_dose_mrem[i];
      EXPECT_NEAR(r.thyroid_dose_mrem[i], thyroid, std::fabs(thyroid) * 1E-4f) << i;
    }
  }
}

// The tower readings the sheets give lie inside their classes as the screens find them.
TEST(DrillTower, ReadingsGiveTheirClass) {
  for (char c = 'A'; c <= 'G'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const auto letter = [](const std::string& label) {
      return label[label.find_first_not_of(' ')];
    };
    EXPECT_EQ(letter(classFromDeltaT100(deltaT100For(c))), c);
    EXPECT_EQ(letter(classFromDeltaT50(deltaT50For(c))), c);
    EXPECT_EQ(letter(classFromSigma(sigmaFor(c))), c);
  }
}

// A scenario may give the tower's own readings instead of the classes: the classes are what
// the screens find from them, and the sheets print the readings as given.
TEST(DrillTower, ReadingsInPlaceOfClasses) {
  const auto scenario = [](const std::string& tower) {
    return "date = \"04/15/2027\"\ntime = \"08:00\"\n[[step]]\n[step.met]\n"
           "wind_direction_100m = 1\nwind_speed_100m = 5\nwind_direction_10m = 1\n"
           "wind_speed_10m = 5\n" +
           tower + "[step.release]\nheight = \"none\"\n";
  };
  const Scenario dt = readScenario(scenario("delta_t_100m = 7.58\ndelta_t_50m = -0.97\n"), "dt");
  EXPECT_EQ(dt.steps[0].met.elevated_class, 'F');  // each bound belongs to the class on its left
  EXPECT_EQ(dt.steps[0].met.ground_class, 'C');
  const auto data = drillData(dt);
  ASSERT_NE(data[0].find("tower.delta_t_100m"), nullptr);
  EXPECT_EQ(data[0].find("tower.delta_t_100m")->text, "7.58");
  const Scenario sd = readScenario(scenario("sigma_100m = 22.5\nsigma_10m = 2.09\n"), "sigma");
  EXPECT_EQ(sd.steps[0].met.elevated_class, 'A');
  EXPECT_EQ(sd.steps[0].met.ground_class, 'G');
  EXPECT_EQ(drillData(sd)[0].find("tower.sigma_10m")->text, "2.09");
  try {
    readScenario(scenario("elevated_class = \"D\"\nground_class = \"D\"\ndelta_t_100m = 1\n"),
                 "both");
    ADD_FAILURE() << "classes and readings together were taken";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.range, "either the classes or the delta T or the sigma readings of both levels");
  }
}

// The plume's front moves with the wind of the release's height, step by step: a team
// reads nothing before it arrives, and a wind change moves the arrival.
TEST(DrillArrival, NoReadingBeforeThePlume) {
  const std::string text =
      "date = \"04/15/2027\"\ntime = \"23:30\"\n"
      "[[step]]\nminute = 0\n[step.met]\nwind_direction_100m = 90\nwind_speed_100m = 4\n"
      "wind_direction_10m = 90\nwind_speed_10m = 2\nelevated_class = \"D\"\n"
      "ground_class = \"D\"\n[step.release]\nheight = \"ground\"\nrate = 1\n"
      "hours_after_shutdown = 0\nflow = 1000\n"
      "[[step.team]]\nname = \"T\"\ndistance = 1\nmethod = \"area-survey\"\n"
      "[[step]]\nminute = 15\n"  // 0.5 mile at 2 mph
      "[[step]]\nminute = 30\n[step.met]\nwind_direction_100m = 90\nwind_speed_100m = 4\n"
      "wind_direction_10m = 90\nwind_speed_10m = 8\nelevated_class = \"D\"\n"
      "ground_class = \"D\"\n"  // 1 mile: arrived
      "[[step]]\nminute = 45\n[step.release]\nheight = \"none\"\n";
  const Scenario s = readScenario(text, "arrival");
  const auto data = drillData(s);
  ASSERT_EQ(data.size(), 4u);
  const auto reading = [&](std::size_t step) { return data[step].find("team.1.reading"); };
  for (const std::size_t step : {0u, 1u}) {
    ASSERT_NE(reading(step), nullptr);
    EXPECT_EQ(reading(step)->text, "");
    EXPECT_EQ(reading(step)->note, "no reading above background: the plume has not arrived");
  }
  ASSERT_NE(reading(2), nullptr);
  EXPECT_NE(reading(2)->text, "");
  EXPECT_EQ(reading(3), nullptr);  // no release: no team data at all
  EXPECT_EQ(data[2].clock.time, "00:00");
  EXPECT_EQ(data[2].clock.date, "04/16/2027");  // across midnight
  // The key offers the team only where it has a reading.
  const auto key = answerKey(s, data);
  ASSERT_EQ(key.size(), 3u);
  EXPECT_EQ(key[0].roads.size(), 1u);
  EXPECT_EQ(key[2].roads.size(), 2u);
}

// A reading the screens would not take is marked, with why, and gives no road.
TEST(DrillReadings, RefusedReadingsAreMarked) {
  struct Case {
    const char* name;
    std::string text;
    const char* field;
  } cases[] = {
      {"wind above 100 mph",
       "date = \"04/15/2027\"\ntime = \"08:00\"\n[[step]]\n[step.met]\nwind_direction_100m = 1\n"
       "wind_speed_100m = 150\nwind_direction_10m = 1\nwind_speed_10m = 6\n"
       "elevated_class = \"D\"\nground_class = \"D\"\n[step.release]\nheight = \"none\"\n",
       "tower.wind_speed_100m"},
      {"counts above the channel's range",
       scenarioText("height = \"elevated\"\nrate = 100\nhours_after_shutdown = 0\n"),
       "stack.channel_a"},
      {"survey dose rate of 1 mR/h or less",
       scenarioText("height = \"ground\"\nrate = 1E-9\nhours_after_shutdown = 0\nflow = 1000\n",
                    kTeams),
       "team.1.reading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scenario s = readScenario(c.text, "refused");
    const auto data = drillData(s);
    const Reading* r = data[0].find(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->refused);
    EXPECT_NE(r->note.find("the screen takes"), std::string::npos) << r->note;
  }
}

// A scenario that cannot be drilled is refused whole, by its first impossible field.
TEST(DrillScenario, ImpossibleFieldsAreRefused) {
  const std::string met =
      "[step.met]\nwind_direction_100m = 1\nwind_speed_100m = 5\n"
      "wind_direction_10m = 1\nwind_speed_10m = 5\n";
  const std::string classes = "elevated_class = \"D\"\nground_class = \"D\"\n";
  const std::string start = "date = \"04/15/2027\"\ntime = \"08:00\"\n";
  const std::string none = "[step.release]\nheight = \"none\"\n";
  struct Case {
    const char* name;
    std::string text;
    const char* field;
    const char* range;
  } cases[] = {
      {"class outside A-G", start + "[[step]]\n" + met + "elevated_class = \"H\"\n" + none,
       "step.1.met.elevated_class", "A to G"},
      {"speed below 0",
       start + "[[step]]\n[step.met]\nwind_direction_100m = 1\nwind_speed_100m = -1\n" + none,
       "step.1.met.wind_speed_100m", "0 or more (mph)"},
      {"team without distance",
       start + "[[step]]\n" + met + classes + none + "[[step.team]]\nname = \"T\"\n",
       "step.1.team.1.distance", "0 or more (miles)"},
      {"steps out of order",
       start + "[[step]]\nminute = 15\n" + met + classes + none + "[[step]]\nminute = 10\n",
       "step.2.minute", "after step 1 (minute 15)"},
      {"release with no source",
       start + "[[step]]\n" + met + classes + "[step.release]\nheight = \"elevated\"\n",
       "step.1.release.rate", "exactly one of rate, concentration, mix and accident"},
      {"rate without its time after shutdown",
       start + "[[step]]\n" + met + classes + "[step.release]\nheight = \"ground\"\nrate = 1\n",
       "step.1.release.hours_after_shutdown", "0 or more (hours), needed with a rate"},
      {"accident not on the menu",
       start + "[[step]]\n" + met + classes + "[step.release]\ndesign = \"PWR\"\naccident = 5\n",
       "step.1.release.accident", "1 to 4"},
      {"first step without meteorology", start + "[[step]]\n" + none, "step.1.met", "a table"},
      {"a mistyped field", start + "[[step]]\n" + met + classes + none + "[step.releas]\n",
       "step.1.releas", "not a field here"},
      {"no real day", "date = \"02/30/2027\"\ntime = \"08:00\"\n", "date", "mo/da/yr, a real day"},
      {"no steps", start, "step", "one to 1000 [[step]] tables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      readScenario(c.text, "bad");
      ADD_FAILURE() << "not refused";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.field, c.field);
      EXPECT_EQ(e.range, c.range);
      EXPECT_GT(e.line, 0);
    }
  }
}

// A record made by playing cases: every entry of each, in order.
record::RecordContents playedRecord(const std::vector<std::string>& cases) {
  record::RecordContents record;
  for (const std::string& text : cases) {
    const cases::CheckedCase c = cases::readCase(text, "played");
    EXPECT_FALSE(c.refused) << c.refused->field;
    for (record::Json& e : cases::runCase(c).entries) {
      record.entries.push_back({static_cast<int>(record.entries.size() + 1), std::move(e)});
    }
  }
  return record;
}

// `text` with `from` replaced by `to` once; the test fails when `from` is not in it.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const KeyRoad& roadOf(const std::vector<KeyStep>& key, int step, const std::string& method) {
  for (const KeyStep& k : key) {
    for (const KeyRoad& r : k.roads) {
      if (k.step == step && r.method == method) {
        return r;
      }
    }
  }
  throw std::runtime_error("no road " + method);
}

// Played faithfully, every road of the key is matched to its step by the operator's clock
// and none departs; a wrong class and a field reading taken before the plume reached its
// team are flagged with their reasons; a projection made before the drill stands apart.
TEST(DrillMark, FaithfulWrongClassAndEarlyReading) {
  const Scenario s = exampleScenario();
  const auto key = answerKey(s, drillData(s));
  std::vector<std::string> faithful;
  for (const KeyStep& k : key) {
    for (const KeyRoad& r : k.roads) {
      faithful.push_back(r.case_text);
    }
  }
  const Marking all = markRecord(s, key, playedRecord(faithful));
  ASSERT_EQ(all.projections.size(), faithful.size());
  for (const MarkedProjection& p : all.projections) {
    SCOPED_TRACE(p.id + " " + p.method);
    EXPECT_GT(p.step, 1);
    EXPECT_FALSE(p.departs) << (p.reasons.empty() ? "" : p.reasons[0]);
    EXPECT_NE(p.compared_with, "the scenario's truth");
  }
  const std::string channel_a = roadOf(key, 4, "stack monitor, channel A").case_text;
  const std::string survey = roadOf(key, 4, "field: Team Alpha (area survey)").case_text;
  const Marking wrong = markRecord(
      s, key,
      playedRecord({replaced(channel_a, "delta_t_100m = \"-1.91\"", "delta_t_100m = \"5.21\""),
                    replaced(survey, "time = \"08:45\"", "time = \"08:15\""),
                    replaced(channel_a, "time = \"08:45\"", "time = \"07:30\"")}));
  ASSERT_EQ(wrong.projections.size(), 3u);
  const MarkedProjection& f_class = wrong.projections[0];
  EXPECT_EQ(f_class.step, 4);
  EXPECT_TRUE(f_class.departs);
  ASSERT_EQ(f_class.reasons.size(), 1u);
  const std::string& why = f_class.reasons[0];
  EXPECT_TRUE(why.starts_with("stability class F taken, the scenario's tower gave D; ")) << why;
  // The key's 4-hour release reaches the child-thyroid guide at 2 miles; class F's does not.
  EXPECT_NE(why.find("the key reaches a protective action guide, the players' projection does "
                     "not: doses at "),
            std::string::npos)
      << why;
  EXPECT_NE(why.find("× low"), std::string::npos) << why;
  EXPECT_NE(f_class.key_headline.find("CHILD THYROID 5 REM EXCEEDED"), std::string::npos);
  EXPECT_TRUE(f_class.headline.starts_with("All projected doses below the guides"))
      << f_class.headline;
  EXPECT_NE(f_class.meteorology.find("delta_t_100m 5.21"), std::string::npos)
      << f_class.meteorology;
  EXPECT_NE(f_class.readings.find("stack_flowrate 100000"), std::string::npos) << f_class.readings;
  ASSERT_TRUE(f_class.release_rate_ci_s);
  EXPECT_NEAR(*f_class.release_rate_ci_s, 8.0f, 0.01f);
  const MarkedProjection& early = wrong.projections[1];
  EXPECT_EQ(early.step, 2);
  EXPECT_EQ(early.method, "field-area-survey");
  ASSERT_TRUE(early.release_rate_ci_s);  // the field result's back-calculated strength
  EXPECT_NEAR(*early.release_rate_ci_s, 8.0f, 0.01f);
  EXPECT_TRUE(early.departs);
  ASSERT_EQ(early.reasons.size(), 1u);
  EXPECT_NE(early.reasons[0].find("field reading from a team before the plume arrived"),
            std::string::npos)
      << early.reasons[0];
  EXPECT_EQ(wrong.projections[2].step, 0);  // before the drill began
  EXPECT_FALSE(wrong.projections[2].departs);

  // The after-action sheet: the time line, the departures with their reasons, no text
  // below 8 points.
  const std::filesystem::path folder = test::freshFolder("drill_test", "marking");
  const std::string path = (folder / "marking.pdf").string();
  std::ofstream(path, std::ios::binary)
      << markingPdf(s, wrong, {{forms::Paper::Letter, true}, s.drill_text, s.plant});
  for (const test::PdfWord& w : test::pdfWords(path)) {
    EXPECT_GE(w.y_max - w.y_min, 9.0) << w.text;
  }
  const std::string words = test::sheetText(path);
  for (const char* shown :
       {"Time line", "Step 2 08:15", "no projection", "3 projections, 2 departing from the key",
        "DEPARTS: field reading from a team before the plume arrived",
        "DEPARTS: stability class F taken", "outside the time line"}) {
    EXPECT_NE(words.find(shown), std::string::npos) << shown << " in " << words;
  }
}

// The sheets of the example, on both papers in colour and black: no text below 8 points
// (a DejaVu word box of 8-point text is 9.3 points high), the drill text on every page, and
// the words the controllers look for.
TEST(DrillSheets, ReadableOnEveryPaperAndInk) {
  const Scenario s = exampleScenario();
  const auto data = drillData(s);
  const auto key = answerKey(s, data);
  const test::ScratchFolder folder("tx_drill_sheets");
  for (const forms::Paper paper : {forms::Paper::Letter, forms::Paper::A4}) {
    for (const bool black : {false, true}) {
      const SheetLook look{{paper, black}, s.drill_text, s.plant};
      for (const auto& [name, pdf] : {std::pair{"data", dataSheetsPdf(s, data, look)},
                                      std::pair{"key", answerKeyPdf(s, data, key, look)}}) {
        SCOPED_TRACE(std::string(name) + (paper == forms::Paper::A4 ? " A4" : " Letter") +
                     (black ? " black" : " colour"));
        const std::string path = folder.file(std::string(name) + ".pdf");
        std::ofstream(path, std::ios::binary) << pdf;
        for (const test::PdfWord& w : test::pdfWords(path)) {
          EXPECT_GE(w.y_max - w.y_min, 9.0) << w.text;
        }
        const std::string words = test::sheetText(path);
        EXPECT_NE(words.find("THIS IS A DRILL"), std::string::npos);
        EXPECT_NE(words.find("Step 8 of 8: 09:45 on 04/15/2027"), std::string::npos);
        if (std::string(name) == "data") {
          EXPECT_NE(words.find("no reading above background: the plume has not arrived"),
                    std::string::npos);
          EXPECT_NE(words.find("Stack gas monitor, channel A 32267 counts/s"), std::string::npos);
        } else {
          EXPECT_NE(words.find("Scenario's truth"), std::string::npos);
          EXPECT_NE(words.find("gives back 8 Ci/s"), std::string::npos);
        }
      }
    }
  }
}

// The command: the example scenario's data and key are written; a scenario with a reading
// the screens would refuse ends with status 1, an impossible one with 2 and nothing written.
TEST(DrillCommand, StatusesAndFiles) {
  const test::ScratchFolder folder("tx_drill");
  const std::string exe = TXDRILL_EXE;
  const std::string example = std::string(TX_SCENARIOS) + "/two-hour-drill.toml";
  const std::string said = folder.file("said.txt");
  const auto run = [&](const std::string& args) {
    const int status = std::system(
        (exe + " " + args + " --out " + folder.path().string() + " >/dev/null 2>" + said).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("data " + example), 0);
  EXPECT_EQ(run("key " + example), 0);
  for (const char* file :
       {"two-hour-drill-data.pdf", "two-hour-drill-data.csv", "two-hour-drill-data.json",
        "two-hour-drill-key.pdf", "two-hour-drill-key.csv", "two-hour-drill-key.json",
        "two-hour-drill-cases/two-hour-drill-step2-channel-a.toml"}) {
    EXPECT_FALSE(test::fileBytes(folder.path() / file).empty()) << file;
  }
  // Marking a record with a broken line: passed over with the record reader's warning.
  {
    const Scenario s = exampleScenario();
    const auto key = answerKey(s, drillData(s));
    std::ofstream record(folder.file("record.jsonl"), std::ios::binary);
    record << "{broken\n";
    for (const record::RecordEntry& e : playedRecord({key[2].roads[0].case_text}).entries) {
      record << e.entry.dump() << "\n";
    }
  }
  EXPECT_EQ(run("mark " + example + " " + folder.file("record.jsonl")), 0);
  const std::string warning = test::fileBytes(said);
  EXPECT_NE(warning.find("record.jsonl line 1: "), std::string::npos) << warning;
  EXPECT_NE(warning.find("1 projection marked, 0 depart from the key, 0 outside the time line"),
            std::string::npos)
      << warning;
  EXPECT_NE(test::fileBytes(folder.path() / "two-hour-drill-mark.csv").find(",no,"),
            std::string::npos);
  const std::string refused = folder.file("fast.toml");
  {
    std::FILE* f = std::fopen(refused.c_str(), "w");
    const std::string text =
        scenarioText("height = \"elevated\"\nrate = 100\nhours_after_shutdown = 0\n");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  EXPECT_EQ(run("data " + refused), 1);
  EXPECT_FALSE(test::fileBytes(folder.path() / "fast-data.csv").empty());
  const std::string bad = folder.file("bad.toml");
  {
    std::FILE* f = std::fopen(bad.c_str(), "w");
    std::fputs("date = \"04/15/2027\"\n", f);
    std::fclose(f);
  }
  EXPECT_EQ(run("data " + bad), 2);
  EXPECT_TRUE(test::fileBytes(folder.path() / "bad-data.csv").empty());
}

}  // namespace
}  // namespace tx::drill
