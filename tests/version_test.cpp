// The version text: the project's version, the commit and the build day, as --version and
// the PDFs give them.
#include "common/version.h"

#include <gtest/gtest.h>

#include <regex>

namespace tx {
namespace {

TEST(Version, NumberCommitAndDayInOneText) {
  EXPECT_EQ(versionNumber(), TX_PROJECT_VERSION);
  EXPECT_TRUE(std::regex_match(std::string(buildCommit()),
                               std::regex("[0-9a-f]{7,40}(-modified)?|unknown")))
      << buildCommit();
  EXPECT_TRUE(std::regex_match(std::string(buildDate()),
                               std::regex("20[0-9]{2}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])")))
      << buildDate();
  EXPECT_EQ(versionText(), "Personal TORVEX " TX_PROJECT_VERSION " (commit " +
                               std::string(buildCommit()) + ", built " + std::string(buildDate()) +
                               ")");
}

}  // namespace
}  // namespace tx
