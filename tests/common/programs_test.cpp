// The table of programs: every row is built into the run-time, lies on the headless
// drive and keeps its disk and help, and names outside it are no programs.
#include "common/programs.h"

#include <gtest/gtest.h>

#include "platform/core/headless.h"
#include "programs/program_table.h"

namespace tx {
namespace {

TEST(Programs, EveryRowIsBuiltInAndOnTheHeadlessDrive) {
  const ProgramTable built = allPrograms();
  const HeadlessPlatform platform;
  for (const ProgramRow& row : kProgramRows) {
    EXPECT_TRUE(built.has(row.name)) << row.name;
    EXPECT_NE(built.make(row.name), nullptr) << row.name;
    EXPECT_EQ(platform.drive_a.count(std::string(row.name)), 1u) << row.name;
    EXPECT_EQ(programRow(row.name), &row);
  }
  EXPECT_EQ(platform.drive_a.size(), std::size(kProgramRows));
}

TEST(Programs, DisksAndHelpCallers) {
  struct Case {
    const char* name;
    Disk disk;
    bool offers_help;
  } cases[] = {
      {"TX_START", Disk::Main, true},    {"TX_METEO", Disk::Main, true},
      {"TX_PROJ", Disk::Second, true},   {"TX_BASIS", Disk::Second, false},
      {"TX_FIELD", Disk::Second, false}, {"TX_OFFAX", Disk::Second, true},
      {"TX_TRACK", Disk::Second, true},  {"TX_GUIDE", Disk::Main, false},
  };
  for (const auto& c : cases) {
    const ProgramRow* row = programRow(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->disk, c.disk) << c.name;
    EXPECT_EQ(offersHelp(c.name), c.offers_help) << c.name;
  }
  for (const char* other : {"", "TX_NINTH", "B:TX_PROJ", "tx_proj", "TX_PROJ "}) {
    EXPECT_EQ(programRow(other), nullptr) << other;
    EXPECT_FALSE(offersHelp(other)) << other;
  }
}

}  // namespace
}  // namespace tx
