// Stability class bounds and labels, the built-in dispersion tables, wind "to" directions and
// affected sectors, as pure functions.
#include <gtest/gtest.h>

#include <optional>

#include "common/basic_number.h"
#include "dose/dispersion.h"
#include "programs/meteo/sectors.h"
#include "programs/meteo/stability.h"

namespace tx {
namespace {

// A value as the operator types it: the class bounds apply to typed single-precision numbers.
float typed(const char* text) {
  // Text that does not parse is recorded as a failure here, and 0 is then returned so that the
  // remaining cases of the calling test still run.
  std::optional<float> v = parseTypedNumber(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v.value_or(0.0f);
}

// The label is the whole padded text that the class functions return, leading blanks included, so
// a shift by one column fails the case.
struct ClassCase {
  const char* typed;
  const char* label;
};

// The cases pair the last hundredth of one class with the first of the next: -3.61 is still A and
// -3.60 is already B, and 7.58 is F while 7.59 is G. A bound moved by 0.01 therefore fails at
// least one case.
TEST(StabilityClass, DeltaT100BoundsBelongToTheClassOnTheirLeft) {
  const ClassCase cases[] = {
      {"-6", " A/EXTREMELY UNSTABLE"},    {"-3.61", " A/EXTREMELY UNSTABLE"},
      {"-3.60", "B/MODERATELY UNSTABLE"}, {"-3.24", "B/MODERATELY UNSTABLE"},
      {"-3.23", "  C/SLIGHTLY UNSTABLE"}, {"-2.9", "  C/SLIGHTLY UNSTABLE"},
      {"-2.86", "  C/SLIGHTLY UNSTABLE"}, {"-2.85", "            D/NEUTRAL"},
      {"-0.96", "            D/NEUTRAL"}, {"-0.95", "    E/SLIGHTLY STABLE"},
      {"2.84", "    E/SLIGHTLY STABLE"},  {"2.85", "  F/MODERATELY STABLE"},
      {"7.58", "  F/MODERATELY STABLE"},  {"7.59", "   G/EXTREMELY STABLE"},
      {"10", "   G/EXTREMELY STABLE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classFromDeltaT100(typed(c.typed)), c.label) << c.typed;
  }
}

// The classes lie closer together here than for the 100 m difference: A ends at -1.22 instead of
// -3.61 and G begins at 2.56 instead of 7.59. Class C has its own spelling, which must stay apart
// from the one used by the other two methods.
TEST(StabilityClass, DeltaT50BoundsAndItsOwnClassCLabel) {
  const ClassCase cases[] = {
      {"-4", " A/EXTREMELY UNSTABLE"},    {"-1.22", " A/EXTREMELY UNSTABLE"},
      {"-1.21", "B/MODERATELY UNSTABLE"}, {"-1.10", "B/MODERATELY UNSTABLE"},
      {"-1.09", "   C/SLIGHTY UNSTABLE"}, {"-0.97", "   C/SLIGHTY UNSTABLE"},
      {"-0.96", "            D/NEUTRAL"}, {"-0.33", "            D/NEUTRAL"},
      {"-0.32", "    E/SLIGHTLY STABLE"}, {"0.95", "    E/SLIGHTLY STABLE"},
      {"0.96", "  F/MODERATELY STABLE"},  {"2.55", "  F/MODERATELY STABLE"},
      {"2.56", "   G/EXTREMELY STABLE"},  {"5", "   G/EXTREMELY STABLE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classFromDeltaT50(typed(c.typed)), c.label) << c.typed;
  }
}

// The order runs the other way from the temperature differences, since a larger deviation means
// less stable air. The bound itself goes to the less stable class: 22.5 is A and 22.49 is B.
TEST(StabilityClass, SigmaBoundsBelongToTheClassAbove) {
  const ClassCase cases[] = {
      {"32", " A/EXTREMELY UNSTABLE"},    {"22.5", " A/EXTREMELY UNSTABLE"},
      {"22.49", "B/MODERATELY UNSTABLE"}, {"17.5", "B/MODERATELY UNSTABLE"},
      {"17.49", "  C/SLIGHTLY UNSTABLE"}, {"12.5", "  C/SLIGHTLY UNSTABLE"},
      {"12.49", "            D/NEUTRAL"}, {"7.5", "            D/NEUTRAL"},
      {"7.49", "    E/SLIGHTLY STABLE"},  {"3.8", "    E/SLIGHTLY STABLE"},
      {"3.79", "  F/MODERATELY STABLE"},  {"2.1", "  F/MODERATELY STABLE"},
      {"2.09", "   G/EXTREMELY STABLE"},  {"0", "   G/EXTREMELY STABLE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classFromSigma(typed(c.typed)), c.label) << c.typed;
  }
}

TEST(StabilityClass, LabelsByLetterAndTheirClassLetter) {
  const char* labels[] = {" A/EXTREMELY UNSTABLE", "B/MODERATELY UNSTABLE", "  C/SLIGHTLY UNSTABLE",
                          "            D/NEUTRAL", "    E/SLIGHTLY STABLE", "  F/MODERATELY STABLE",
                          "   G/EXTREMELY STABLE"};
  for (int i = 0; i < 7; ++i) {
    // Counting from 'A' ties the letter to the order of the list above: i = 2 gives 'C' and i = 6
    // gives 'G'.
    const char letter = static_cast<char>('A' + i);
    const std::string label = classLabel(letter);
    EXPECT_EQ(label, labels[i]);
    // The width is that of "B/MODERATELY UNSTABLE", which has no padding. Shorter titles are
    // filled up on the left, so "D/NEUTRAL" with its 9 characters gets 12 blanks.
    EXPECT_EQ(label.size(), 21u);
    // Other programs take the class letter as the first non-blank character.
    EXPECT_EQ(label[label.find_first_not_of(' ')], letter);
  }
  // One letter fewer is made up by one more leading blank, so this label fills the same width as
  // the others.
  EXPECT_EQ(std::string("   C/SLIGHTY UNSTABLE").size(), 21u);
}

TEST(DispersionTables, HoldTheBuiltInValuesByClassAndDistance) {
  const DispersionTable& g = groundDispersionTable();
  const DispersionTable& e = elevatedDispersionTable();
  // The pointer lets one list cover both tables. Rows 0 to 6 stand for classes A to G and columns
  // 0 to 4 for the distances.
  struct Case {
    const DispersionTable* table;
    int row, col;
    float value;
  } cases[] = {
      {&g, 0, 0, 1.1E-5f},   {&g, 0, 4, 1.7E-7f},  {&g, 3, 1, 7.0E-5f},   {&g, 4, 2, 4.6E-5f},
      {&g, 6, 0, 2.5E-3f},   {&g, 6, 4, 2.8E-5f},  {&g, 5, 3, 3.0E-5f},   {&e, 0, 0, 6.54E-6f},
      {&e, 1, 1, 4.83E-6f},  {&e, 2, 0, 5.87E-7f}, {&e, 3, 0, 9.10E-12f}, {&e, 4, 0, 0.0f},
      {&e, 5, 1, 1.09E-12f}, {&e, 6, 1, 0.0f},     {&e, 6, 2, 2.34E-13f}, {&e, 6, 4, 6.97E-8f},
      {&e, 4, 4, 2.50E-6f},
  };
  for (const auto& c : cases) {
    // The comparison is exact, without a tolerance, so the tables must hold the same
    // single-precision constants as these literals.
    EXPECT_EQ((*c.table)[c.row][c.col], c.value) << c.row << "," << c.col;
  }
  // Every ground value is positive; the elevated table has zeros only near the plant for the
  // stable classes.
  for (const auto& row : g) {
    for (float v : row) {
      EXPECT_GT(v, 0.0f);
    }
  }
  int elevated_zeros = 0;
  for (const auto& row : e) {
    for (float v : row) {
      // The comparison adds 1 or 0. Only a stored zero counts; tiny values such as 1.09E-12 do
      // not.
      elevated_zeros += v == 0.0f;
    }
  }
  EXPECT_EQ(elevated_zeros, 4);
}

TEST(WindTo, TurnsTheDirectionBy180) {
  // Due south as origin gives 360 and not 0, while 0 and 360 both give 180. The halves are exact
  // in binary, so plain equality holds for them.
  const struct {
    float from, to;
  } cases[] = {{0, 180},  {360, 180},     {180, 360},      {90, 270},
               {270, 90}, {180.5f, 0.5f}, {179.5f, 359.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(windTo(c.from), c.to) << c.from;
  }
}

TEST(AffectedSector, LowerBoundExcludedUpperIncluded) {
  // North wraps around the end of the scale: 349.5, 360, 0 and 11 all give "N", while 349 is still
  // "NNW" and 11.5 already "NNE".
  const struct {
    float to;
    const char* sector;
  } cases[] = {
      {0, "N"},       {11, "N"},    {11.5f, "NNE"}, {34, "NNE"},   {34.1f, "NE"},   {56, "NE"},
      {56.5f, "ENE"}, {79, "ENE"},  {80, "E"},      {101, "E"},    {101.5f, "ESE"}, {124, "ESE"},
      {125, "SE"},    {146, "SE"},  {147, "SSE"},   {169, "SSE"},  {169.5f, "S"},   {180, "S"},
      {191, "S"},     {192, "SSW"}, {214, "SSW"},   {215, "SW"},   {237, "SW"},     {238, "WSW"},
      {259, "WSW"},   {260, "W"},   {281, "W"},     {282, "WNW"},  {304, "WNW"},    {305, "NW"},
      {326, "NW"},    {327, "NNW"}, {349, "NNW"},   {349.5f, "N"}, {360, "N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(affectedSector(c.to), c.sector) << c.to;
  }
}

}  // namespace
}  // namespace tx
