// The manual isotopic mix: the thirteen entries at their places, the copy of the screen to
// the printer with its form feed.
#include <gtest/gtest.h>

#include "tests/proj_road.h"

namespace tx::test {
namespace {

// Up to the mix from the stack air-sample question, with the thirteen values typed.
Road& mixRoad(Road& r, const std::vector<std::string>& values) {
  firstPass(r);
  r.platform.keys(" N13N");
  for (const auto& v : values) {
    r.platform.line(v);
  }
  return r.run("TX_PROJ");
}

const std::vector<std::string> kValues = {"1", "2", "3",  "4",  "5E-3", "6",  "7",
                                          "8", "9", "10", "11", "12",   "-13"};

TEST(ManualMix, ScreenWithEveryEntryAtItsPlace) {
  Road r;
  firstPass(r);
  r.platform.keys(" N13N");
  for (std::size_t i = 0; i < 12; ++i) {
    r.platform.line(kValues[i]);
  }
  r.run("TX_PROJ");  // waits at the thirteenth entry
  EXPECT_TRUE(shows(r, 1, 1, "Date:  06-15-1990"));
  EXPECT_TRUE(shows(r, 1, 65, "Time:  21:15"));
  EXPECT_TRUE(shows(r, 3, 28, "MANUAL INPUT OF ISOTOPIC MIX"));
  EXPECT_TRUE(shows(r, 4, 28, "----------------------------"));
  EXPECT_TRUE(shows(r, 7, 1, "          NOBLE GAS NUCLIDES"));
  EXPECT_TRUE(shows(r, 8, 1, "          ------------------"));
  EXPECT_TRUE(shows(r, 7, 50, " RADIOIODINE NUCLIDES"));
  EXPECT_TRUE(shows(r, 8, 50, " --------------------"));
  EXPECT_EQ(r.line(20), " " + std::string(78, '-'));
  struct Place {
    int row, col;
    const char* name;
    std::size_t value;  // index into kValues
  } places[] = {
      {9, 6, "Kr 85", 0},   {10, 6, "Kr 85m", 1},  {11, 6, "Kr 87", 2},    {12, 6, "Kr 88", 3},
      {13, 6, "Xe 133", 4}, {14, 6, "Xe 133m", 5}, {15, 6, "Xe 135", 6},   {16, 6, "Xe 135m", 7},
      {9, 47, "I  131", 8}, {10, 47, "I  132", 9}, {11, 47, "I  133", 10}, {12, 47, "I  134", 11},
  };
  for (const auto& p : places) {
    EXPECT_TRUE(shows(r, p.row, p.col, p.name)) << p.name;
    // Typed after the two-blank prompt at column 14 or 55, inside the label.
    EXPECT_TRUE(shows(r, p.row, p.col + 10, kValues[p.value])) << p.name;
    EXPECT_TRUE(shows(r, p.row, p.col == 6 ? 28 : 68, "uCi/cc")) << p.name;
  }
  EXPECT_TRUE(shows(r, 13, 47, "I  135               uCi/cc"));
}

TEST(ManualMix, SumsAndTheNextQuestion) {
  Road r;
  mixRoad(r, kValues);
  EXPECT_TRUE(shows(r, 8, 21, "Is the total Stack flowrate known (in cfm)?"));
  EXPECT_FLOAT_EQ(r.common.kept.iodine_indicator, 9 + 10 + 11 + 12 - 13);
  EXPECT_FLOAT_EQ(r.common.kept.noble_gas_sum, 1 * 1720.0f + 2 * 125000.0f + 3 * 634000.0f +
                                                   4 * 1320000.0f + 5E-3f * 31800 + 6 * 26800.0f +
                                                   7 * 194000.0f + 8 * 334000.0f);
  EXPECT_TRUE(r.platform.printed.empty());  // no printer
}

TEST(ManualMix, CopyOfTheScreenThenAFormFeed) {
  Road r;
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.platform.keys(" N13N");
  for (const auto& v : kValues) {
    r.platform.line(v);
  }
  r.run("TX_PROJ");
  const std::string& printed = r.platform.printed;
  ASSERT_EQ(printed.size(), 25u * 82u + 1u);
  EXPECT_EQ(printed.back(), '\f');
  // Row by row: 80 characters and CR LF; row 13 holds the last entry.
  EXPECT_EQ(printed.substr(2 * 82 + 27, 28), "MANUAL INPUT OF ISOTOPIC MIX");
  std::string row13(80, ' ');
  row13.replace(5, 6, "Xe 133").replace(15, 4, "5E-3").replace(27, 6, "uCi/cc");
  row13.replace(46, 6, "I  135").replace(56, 3, "-13").replace(67, 6, "uCi/cc");
  EXPECT_EQ(printed.substr(12 * 82, 82), row13 + "\r\n");
  EXPECT_EQ(printed.substr(19 * 82, 82), " " + std::string(78, '-') + " \r\n");
}

}  // namespace
}  // namespace tx::test
