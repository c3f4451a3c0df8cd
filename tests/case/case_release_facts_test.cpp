// The release of every projection as the record keeps it: each source method through the
// programs headless, its entry's kind, method, height, duration and where that came from,
// and what its child-thyroid result rests on, as the dialogues said them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "case/case_plan.h"
#include "case/case_run.h"
#include "common/vocabulary.h"
#include "dose/dose_model.h"
#include "record/record_json.h"

namespace tx {
namespace {

using record::Json;

// A case of one or more steps: the clock and printer answers, then the first step's
// meteorology, then `rest` (its source and duration, and any further steps).
std::string caseText(const std::string& rest) {
  // The text ends inside [step.met], so `rest` has to open with a table header of its own; bare
  // keys would be read as meteorology.
  return "format = 1\n[start]\ndate = \"06-15-1990\"\ntime = \"15:00\"\nmonitor = \"monochrome\"\n"
         "printer = false\n[[step]]\n[step.met]\nwind_direction_100m = 270\n"
         "wind_direction_10m = 270\nwind_speed_100m = 10\nwind_speed_10m = 5\n"
         "stability_method = 1\nelevated_title = \"D\"\nground_same = true\n" +
         rest;
}

// The projections' entries of the case, in order.
std::vector<Json> projections(const std::string& text) {
  const cases::CheckedCase c = cases::readCase(text, "release");
  // Fatal assertions cannot be used in a function that returns a value, so a refusal is noted here
  // and the empty list then fails the caller's check of the count.
  if (c.refused) {
    ADD_FAILURE() << c.refused->field << " " << c.refused->range;
    return {};
  }
  const cases::CaseRun run = cases::runCase(c);
  EXPECT_EQ(run.failure, "");
  std::vector<Json> found;
  for (const Json& e : run.entries) {
    // The split also checks the other side: an entry that is no projection must not carry a
    // release.
    if (e["result"]["kind"] == "projection") {
      found.push_back(e);
    } else {
      EXPECT_FALSE(e.contains("release")) << e["result"]["kind"];
    }
  }
  return found;
}

// The text stays inside [step.source] and ends its line, so a caller can append [step.duration] or
// a further step directly.
constexpr const char* kMonitor =
    "[step.source]\nmethod = \"elevated\"\nstack_location = %CH%\nmonitor_value = 1000\n"
    "stack_flowrate = 100000\nconversion_factor = 150\nshutdown_choice = \"1\"\n";

std::string monitor(const char* channel) {
  std::string s = kMonitor;
  // 4 is the length of "%CH%". The channel goes in as an unquoted number, "1" or "2".
  s.replace(s.find("%CH%"), 4, channel);
  return s;
}

TEST(ReleaseFacts, EachMethodRecordsWhatTheDialogueSaid) {
  // Only krypton and xenon are given, so the record has to say "none-in-mix", although the method
  // is able to take a mix.
  const std::string mix_no_iodine =
      "[step.source]\nmethod = \"elevated\"\nstack_location = 3\nstack_flowrate = 50000\n"
      "[step.source.mix]\nkr85 = 0.00577\nkr85m = 0.00692\nkr87 = 0.0113\nkr88 = 0.016\n"
      "xe133 = 0.0295\nxe133m = 0.000688\nxe135 = 0.0286\nxe135m = 0.000455\n";
  // Each row holds the text after the meteorology and the release expected from it. Rows without a
  // [step.duration] expect "not-known" with 2 hours, unless the method brings a duration itself,
  // as the design basis and the field data do.
  const struct {
    const char* name;
    std::string rest;
    const char* kind;
    const char* method;
    const char* height;
    float duration_h;
    const char* duration_from;
    const char* iodine;
    const char* accident;  // "" none
  } cases[] = {
      {"channel A, duration not known", monitor("1"), "plain", "stack-monitor-channel-a",
       "elevated", 2.0f, "not-known", "in-source", ""},
      {"channel B, duration typed", monitor("2") + "[step.duration]\nhours = 1\nminutes = 30\n",
       "plain", "stack-monitor-channel-b", "elevated", 1.5f, "typed", "in-source", ""},
      {"stack air sample",
       "[step.source]\nmethod = \"elevated\"\nstack_location = 3\n"
       "stack_air_concentration = 0.001\nstack_flowrate = 1000\n",
       "plain", "stack-air-sample", "elevated", 2.0f, "not-known", "in-source", ""},
      {"PASS",
       "[step.source]\nmethod = \"elevated\"\nstack_location = 4\npass_value = 179\n"
       "stack_flowrate = 1000\n",
       "plain", "pass", "elevated", 2.0f, "not-known", "in-source", ""},
      {"a stack mix typed without radioiodine", mix_no_iodine, "plain", "stack-manual-mix",
       "elevated", 2.0f, "not-known", "none-in-mix", ""},
      {"ground concentration for 1 hour",
       "[step.source]\nmethod = \"ground\"\ntotal_air_concentration = 0.2\n"
       "release_flow_rate = 5000\n[step.duration]\nhours = 1\nminutes = 0\n",
       "plain", "ground-concentration", "ground", 1.0f, "typed", "in-source", ""},
      {"BWR steamline break",
       "[step.source]\nmethod = \"design-basis\"\nplant = \"B\"\naccident = 5\n", "design-basis",
       "design-basis", "ground", 0.003f, "design-basis", "in-source",
       "BWR steamline break outside the reactor building"},
      {"PWR loss-of-coolant accident",
       "[step.source]\nmethod = \"design-basis\"\nplant = \"P\"\naccident = 3\n", "design-basis",
       "design-basis", "ground", 2.0f, "design-basis", "in-source", "PWR loss-of-coolant accident"},
      {"field area survey, ground",
       "[step.source]\nmethod = \"field\"\nmonitoring_method = 2\ndistance = 2\n"
       "dose_rate = 500\nshutdown_choice = \"2\"\nduration = 1.5\nrelease_type = 2\n",
       "field-data", "field-area-survey", "ground", 1.5f, "typed", "not-assessed", ""},
      {"field air sample, elevated",
       "[step.source]\nmethod = \"field\"\nmonitoring_method = 1\nnet_counts = 25000\n"
       "efficiency = 25\nshutdown_choice = \"3\"\ndistance = 0.5\nexposure_time = 1.5\n"
       "release_type = 1\n",
       "field-data", "field-air-sample", "elevated", 1.5f, "typed", "not-assessed", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Json> found = projections(caseText(c.rest));
    // Fatal, because found[0] is read next; the rows after a failing one are then not tried.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["format"], record::kRecordFormatVersion);
    const Json& r = found[0]["release"];
    EXPECT_EQ(r["result_kind"], c.kind);
    EXPECT_EQ(r["source_method"], c.method);
    EXPECT_EQ(r["height"], c.height);
    // The height stands in the entry twice, in the release and among the result's texts, and the
    // two must not drift apart.
    EXPECT_EQ(r["height"], found[0]["result"]["texts"]["height"]);
    // Read back as float because 0.003 has no exact binary form: as a double it would differ from
    // the 0.003f of the steamline break.
    EXPECT_EQ(r["duration_h"].get<float>(), c.duration_h);
    EXPECT_EQ(r["duration_from"], c.duration_from);
    EXPECT_EQ(r["iodine"], c.iodine);
    // The default makes a missing accident equal to the "" of the rows that expect none.
    EXPECT_EQ(r.value("accident", ""), c.accident);
    EXPECT_EQ(r["source_term"].size(), 8u);
  }
}

// A recalculation with new meteorology keeps the source: the channel and the duration's
// origin stay what the first road's dialogue said; one that asks the method again says
// the new one.
TEST(ReleaseFacts, ARecalculationKeepsOrReplacesWhatTheDialogueSaid) {
  // Differs from the first step in wind and stability, so the recalculation has new input while
  // the source stays.
  const std::string met =
      "[step.met]\nwind_direction_100m = 45\nwind_direction_10m = 30\nwind_speed_100m = 12\n"
      "wind_speed_10m = 6\nstability_method = 1\nelevated_title = \"E\"\nground_same = true\n";
  // recalc = 2 asks for the meteorology alone: the second step has neither source nor duration,
  // and both entries still have to say channel B, typed, 3 hours.
  const std::vector<Json> same = projections(caseText(
      monitor("2") + "[step.duration]\nhours = 3\nminutes = 0\n[[step]]\nrecalc = 2\n" + met));
  ASSERT_EQ(same.size(), 2u);
  for (const Json& e : same) {
    EXPECT_EQ(e["release"]["source_method"], "stack-monitor-channel-b");
    EXPECT_EQ(e["release"]["duration_from"], "typed");
    EXPECT_EQ(e["release"]["duration_h"].get<float>(), 3.0f);
  }
  // Three roads in one run: channel A with no duration given, then a design-basis accident that
  // brings its own, then a ground concentration with 4 hours typed. Each one replaces the method
  // and the duration's origin of the one before.
  const std::vector<Json> other = projections(caseText(
      monitor("1") +
      "[[step]]\nrecalc = 3\n[step.source]\nmethod = \"design-basis\"\nplant = \"P\"\n"
      "accident = 4\n[[step]]\nrecalc = 4\n[step.source]\nmethod = \"ground\"\n"
      "total_air_concentration = 5e-10\nrelease_flow_rate = 2000\n[step.duration]\nhours = 4\n"
      "minutes = 0\n"));
  ASSERT_EQ(other.size(), 3u);
  EXPECT_EQ(other[0]["release"]["source_method"], "stack-monitor-channel-a");
  EXPECT_EQ(other[1]["release"]["source_method"], "design-basis");
  EXPECT_EQ(other[1]["release"]["accident"], "PWR steamline break");
  EXPECT_EQ(other[1]["release"]["duration_from"], "design-basis");
  EXPECT_EQ(other[2]["release"]["source_method"], "ground-concentration");
  EXPECT_EQ(other[2]["release"]["duration_from"], "typed");
  // The accident belongs to the second projection only and must not linger in the release that
  // follows it.
  EXPECT_FALSE(other[2]["release"].contains("accident"));
}

// Every text of the vocabulary is one the schema allows, and the schema allows no other.
TEST(ReleaseFacts, TheSchemaNamesTheVocabularyWhole) {
  std::ifstream in(std::string(TX_FIXTURES) + "/../../record/record.schema.json");
  const Json schema = Json::parse(in);
  const Json& release = schema["properties"]["release"]["properties"];
  // Generic because the vocabulary tables hold different value types; only the `text` of each word
  // is used.
  const auto texts = [](const auto& words) {
    std::vector<std::string> out;
    for (const auto& w : words) {
      out.emplace_back(w.text);
    }
    return out;
  };
  // Vectors compare in order, so the schema has to list the words in the table's order too. A word
  // added to only one of the two fails here.
  EXPECT_EQ(release["result_kind"]["enum"].get<std::vector<std::string>>(),
            texts(kResultKindWords));
  EXPECT_EQ(release["source_method"]["enum"].get<std::vector<std::string>>(),
            texts(kSourceMethodWords));
  EXPECT_EQ(release["height"]["enum"].get<std::vector<std::string>>(), texts(kReleaseHeightWords));
  EXPECT_EQ(release["duration_from"]["enum"].get<std::vector<std::string>>(),
            texts(kDurationSourceWords));
  EXPECT_EQ(release["iodine"]["enum"].get<std::vector<std::string>>(),
            texts(kIodineIndicatorWords));
  // Reading each text back must give the value it was written for, so two methods cannot share a
  // text.
  for (const auto& w : kSourceMethodWords) {
    EXPECT_EQ(fromRecordText<SourceMethod>(w.text), w.value);
  }
  // The common beginning of the two channel texts is no method itself: the whole text has to
  // match.
  EXPECT_EQ(fromRecordText<SourceMethod>("stack-monitor"), std::nullopt);
  std::vector<std::string> parts;
  for (const dose::SourceTermPart& part : dose::kSourceTermParts) {
    parts.emplace_back(part.name);
  }
  std::vector<std::string> schema_parts;
  // Only the names matter here. They are compared in the order items() yields them, so the order
  // of kSourceTermParts counts as well.
  for (const auto& [name, _] : release["source_term"]["properties"].items()) {
    schema_parts.push_back(name);
  }
  EXPECT_EQ(schema_parts, parts);
}

}  // namespace
}  // namespace tx
