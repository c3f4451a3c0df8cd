// TX_BASIS: the release data each design-basis accident leaves in the common block, and
// the start of TX_PROJ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/runtime.h"
#include "programs/basis/accident_table.h"
#include "programs/basis/basis_program.h"
#include "tests/support/road.h"

namespace tx {
namespace {

using test::Road;

// A road from the plant-type key and the menu key to the wait of the accident screen.
void chooseAccident(Road& r, const std::string& keys, const std::string& drive_code = "3") {
  r.common.drive_code = drive_code;
  r.platform.keys(keys);
  r.run("TX_BASIS");
}

struct AccidentCase {
  const char* keys;
  const char* accident_number;
  float duration_h;
  float flow_cfm;
  float whole_body_factor;
  float thyroid_factor;
  float whole_body_source_term;
  float thyroid_source_term;
};

// Source terms in single precision, formed from the stored flow and factor: the control
// rod drop gives 2645.17 and 181386.9, the steamline breaks 721.33 and 49324.4.
const AccidentCase kAccidents[] = {
    {"B1", "1", 2.0f, 132000.0f, 2.003913E-2f, 1.374143f, 2645.16504f, 181386.875f},
    {"B2", "2", 2.0f, 132000.0f, 1.627379E-4f, 1.034181E-2f, 21.4814014f, 1365.1189f},
    {"B3", "3", 2.0f, 132000.0f, 8.445266E-6f, 5.57314E-4f, 1.11477506f, 73.5654526f},
    {"B4", "4", 2.0f, 1250.0f, 8.903854E-4f, 6.111534E-2f, 1.1129818f, 76.3941727f},
    {"B5", "5", 0.003f, 23500000.0f, 3.069496E-5f, 2.09891E-3f, 721.331543f, 49324.3867f},
    {"P1", "1", 2.0f, 132000.0f, 2.003913E-2f, 1.374143f, 2645.16504f, 181386.875f},
    {"P2", "2", 2.0f, 132000.0f, 1.627379E-4f, 1.034181E-2f, 21.4814014f, 1365.1189f},
    // The loss-of-coolant accident is a ground release: accident number "4".
    {"P3", "4", 2.0f, 1250.0f, 8.903854E-4f, 6.111534E-2f, 1.1129818f, 76.3941727f},
    {"P4", "4", 2.0f, 23500000.0f, 3.069496E-5f, 2.09891E-3f, 721.331543f, 49324.3867f},
};

TEST(BasisAccidents, EachAccidentLeavesItsReleaseData) {
  for (const auto& c : kAccidents) {
    Road r;
    chooseAccident(r, c.keys);
    EXPECT_EQ(r.current(), "TX_BASIS") << c.keys;
    EXPECT_EQ(r.common.accident_number, c.accident_number) << c.keys;
    EXPECT_EQ(r.common.release_duration_h, c.duration_h) << c.keys;
    EXPECT_EQ(r.common.flow_rate_cfm, c.flow_cfm) << c.keys;
    EXPECT_EQ(r.common.whole_body_factor, c.whole_body_factor) << c.keys;
    EXPECT_EQ(r.common.thyroid_factor, c.thyroid_factor) << c.keys;
    EXPECT_EQ(r.common.whole_body_source_term, c.whole_body_source_term) << c.keys;
    EXPECT_EQ(r.common.thyroid_source_term, c.thyroid_source_term) << c.keys;
  }
}

TEST(BasisAccidents, AWrongMenuKeyStoresNothing) {
  Road r;
  r.common.accident_number = "0";
  r.common.flow_rate_cfm = 5.0f;
  chooseAccident(r, "B6P");
  EXPECT_EQ(r.common.accident_number, "0");
  EXPECT_EQ(r.common.flow_rate_cfm, 5.0f);
}

// Any key after the accident screen starts TX_PROJ, from drive B: with two floppy drives
// and without a disk prompt (the script holds no key for one); the DBA-requested flag
// stays.
TEST(BasisAccidents, HandsOverToProjByTheDriveCode) {
  struct Case {
    const char* code;
    const char* started;
  } cases[] = {{"1", "TX_PROJ"}, {"2", "B:TX_PROJ"}, {"3", "TX_PROJ"}};
  for (const auto& c : cases) {
    Road r;
    r.platform.drive_b = r.platform.drive_a;
    r.common.dba_requested = DbaRequested::Requested;
    r.common.drive_code = c.code;
    r.platform.keys("B5 ");
    // TX_BASIS alone, so that the common block it hands over stays to be seen.
    ProgramTable basis_only;
    basis_only.add("TX_BASIS", makeBasisProgram);
    const RunResult result = runSystem(basis_only, r.common, r.platform, "TX_BASIS");
    EXPECT_EQ(result.started, (std::vector<std::string>{"TX_BASIS", c.started})) << c.code;
    EXPECT_EQ(r.common.dba_requested, DbaRequested::Requested) << c.code;
  }
}

TEST(BasisAccidents, AFunctionKeyEndsTheAccidentScreenWait) {
  Road r;
  r.common.drive_code = "3";
  r.platform.keys("P2").wait(1).fkey(1);
  r.run("TX_BASIS");
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "TX_PROJ");
}

// The handler of this program retries every error: a missing TX_PROJ file is asked for
// again until it is there.
TEST(BasisAccidents, MissingProjFileIsRetriedNeverEnded) {
  Road r;
  r.common.drive_code = "2";
  r.platform.keys("B1 ").keys(" ").wait(1).keys(" ");
  std::string message;
  r.platform.armTimer(0.5, [&] {
    message = r.text(16, 24, 25);
    r.platform.drive_b.insert("TX_PROJ");
  });
  r.run("TX_BASIS");
  EXPECT_EQ(message, "F I L E  N O T  F O U N D");
  ASSERT_GE(r.started.size(), 2u);
  EXPECT_EQ(r.started[1], "B:TX_PROJ");
  EXPECT_EQ(r.platform.keysRead(), 5);
}

}  // namespace
}  // namespace tx
