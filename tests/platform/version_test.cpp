// The version text: the project's version, the commit and its date, as --version and the
// PDFs give them.
#include "common/version.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tx {
namespace {

bool allHexDigits(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A commit as the build names it: 7 to 40 lower-case hex digits, "-modified" after them
// for a tree with changes, or "unknown".
bool isCommitName(std::string commit) {
  if (commit == "unknown") {
    return true;
  }
  const std::string modified = "-modified";
  if (commit.size() > modified.size() &&
      commit.compare(commit.size() - modified.size(), modified.size(), modified) == 0) {
    commit.resize(commit.size() - modified.size());
  }
  return commit.size() >= 7 && commit.size() <= 40 && allHexDigits(commit);
}

// A day of this century as YYYY-MM-DD, its month 01 to 12 and its day 01 to 31.
bool isDay(const std::string& day) {
  if (day.size() != 10 || day.compare(0, 2, "20") != 0) {
    return false;
  }
  for (std::size_t i = 0; i < day.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? day[i] != '-' : !std::isdigit(static_cast<unsigned char>(day[i]))) {
      return false;
    }
  }
  const int month = std::stoi(day.substr(5, 2));
  const int day_of_month = std::stoi(day.substr(8, 2));
  return month >= 1 && month <= 12 && day_of_month >= 1 && day_of_month <= 31;
}

TEST(Version, NumberCommitAndDayInOneText) {
  EXPECT_EQ(versionNumber(), TX_PROJECT_VERSION);
  EXPECT_TRUE(isCommitName(std::string(buildCommit()))) << buildCommit();
  EXPECT_TRUE(isDay(std::string(sourceDate()))) << sourceDate();
  EXPECT_EQ(versionText(), "Personal TORVEX " TX_PROJECT_VERSION " (commit " +
                               std::string(buildCommit()) + " of " + std::string(sourceDate()) +
                               ")");
}

TEST(Version, TheCommitAndDayChecksRefuseWhatTheBuildNeverWrites) {
  const struct {
    const char* text;
    bool commit;
  } commits[] = {{"abc1234", true},
                 {"0123456789abcdef0123456789abcdef01234567", true},
                 {"abc1234-modified", true},
                 {"unknown", true},
                 {"abc123", false},
                 {"ABC1234", false},
                 {"abc1234-dirty", false},
                 {"-modified", false},
                 {"", false}};
  for (const auto& c : commits) {
    EXPECT_EQ(isCommitName(c.text), c.commit) << c.text;
  }
  const struct {
    const char* text;
    bool day;
  } days[] = {{"2026-12-23", true},  {"2000-01-01", true},  {"2099-12-31", true},
              {"1999-12-31", false}, {"2026-13-01", false}, {"2026-00-10", false},
              {"2026-12-32", false}, {"2026-12-00", false}, {"2026-1-023", false},
              {"2026/12/23", false}, {"2026-12-2", false}};
  for (const auto& c : days) {
    EXPECT_EQ(isDay(c.text), c.day) << c.text;
  }
}

}  // namespace
}  // namespace tx
