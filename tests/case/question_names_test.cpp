// The names of the questions: the list of common/questions.h is what the screens ask and
// what the case checker presses, name for name. The reference cases, run through the
// programs, ask every question of the list and none beside it; their record entries answer
// only questions of the list; the record's schema names the same questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "case/case_run.h"
#include "common/questions.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using record::Json;

const fs::path kCases = TX_VERIFY_CASES;
const fs::path kSchema = TX_RECORD_SCHEMA;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> listedNames() {
  std::set<std::string> names;
  forEachQuestion([&](const QuestionName& question) { names.insert(question.text()); });
  return names;
}

// Each name in `names` that the list does not hold, and each the list holds that `names`
// lacks, as "+name" and "-name".
std::set<std::string> differences(const std::set<std::string>& names) {
  std::set<std::string> out;
  for (const std::string& name : names) {
    if (!QuestionName::named(name)) {
      out.insert("+" + name);
    }
  }
  for (const std::string& name : listedNames()) {
    if (names.count(name) == 0) {
      out.insert("-" + name);
    }
  }
  return out;
}

TEST(QuestionNames, TheListMakesEachFamilyFromItsBaseAndFindsEveryNameItMakes) {
  EXPECT_EQ(QuestionName::fan(1).text(), "source.fan.1");
  EXPECT_EQ(QuestionName::fan(std::size(kFanKeys)).text(), "source.fan.10");
  EXPECT_THROW(QuestionName::fan(0), std::out_of_range);
  EXPECT_THROW(QuestionName::fan(std::size(kFanKeys) + 1), std::out_of_range);
  EXPECT_EQ(QuestionName::nuclide(8).text(), "source.mix.i131");
  EXPECT_THROW(QuestionName::nuclide(std::size(kNuclideKeys)), std::out_of_range);
  for (const char* name : {"source.mix.", "source.fan.", "source.fan.0", "source.mix.i136",
                           "source.mix.i131.", "recalc.", "met.", ""}) {
    EXPECT_FALSE(QuestionName::named(name)) << name;
  }
  std::size_t count = 0;
  forEachQuestion([&](const QuestionName& question) {
    ++count;
    const auto found = QuestionName::named(question.text());
    ASSERT_TRUE(found) << question.text();
    EXPECT_EQ(*found, question);
    EXPECT_EQ(found->text(), question.text());
  });
  EXPECT_EQ(count, listedNames().size());
}

// Every reference case that the screens accept runs to its end: each answer of its road
// pressed only while the screens ask the question the checker named, and taken by it.
// Together the roads ask every question of the list; the entries they record answer only
// questions of the list.
TEST(QuestionNames, TheScreensAskEveryQuestionOfTheListUnderTheNameTheCaseCheckerPresses) {
  std::set<std::string> asked;
  std::set<std::string> recorded;
  std::size_t runs = 0;
  for (const auto& file : fs::directory_iterator(kCases)) {
    if (file.path().extension() != ".toml") {
      continue;
    }
    const cases::CheckedCase checked = cases::readCase(fileText(file.path()), "test");
    ASSERT_FALSE(checked.refused) << file.path();
    const cases::CaseRun run = cases::runCase(checked);
    ASSERT_EQ(run.failure, "") << file.path();
    ++runs;
    for (const cases::PlannedAnswer& answer : checked.road) {
      if (!answer.question.empty()) {
        asked.insert(answer.question);
      }
    }
    for (const Json& entry : run.entries) {
      for (const Json& answer : entry["answers"]) {
        recorded.insert(answer["name"].get<std::string>());
      }
    }
  }
  ASSERT_GT(runs, 100u);
  EXPECT_EQ(differences(asked), std::set<std::string>{});
  // The recalculation's own question is answered after the last result of its road, and
  // the next road asks the closing questions again: no entry holds it.
  EXPECT_EQ(differences(recorded), std::set<std::string>{"-closing.recalculate"});
}

TEST(QuestionNames, TheRecordSchemaNamesTheQuestionsOfTheList) {
  const Json schema = Json::parse(fileText(kSchema));
  std::set<std::string> described;
  for (const auto& [name, meaning] : schema["$defs"]["answer_names"]["properties"].items()) {
    described.insert(name);
  }
  EXPECT_EQ(differences(described), std::set<std::string>{});

  // The answer's name pattern: "^(met\\.wind_direction_100m|...)$".
  std::string pattern =
      schema["$defs"]["answer"]["properties"]["name"]["pattern"].get<std::string>();
  ASSERT_TRUE(pattern.starts_with("^(") && pattern.ends_with(")$")) << pattern;
  pattern = pattern.substr(2, pattern.size() - 4);
  std::set<std::string> allowed;
  std::istringstream alternatives(pattern);
  for (std::string name; std::getline(alternatives, name, '|');) {
    for (std::size_t at = name.find("\\."); at != std::string::npos; at = name.find("\\.", at)) {
      name.erase(at, 1);
    }
    allowed.insert(name);
  }
  EXPECT_EQ(differences(allowed), std::set<std::string>{});
}

}  // namespace
}  // namespace tx
