// The off-centerline grid: the spread of the projected doses to the sides of the plume.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/offax/grid.h"
#include "programs/offax/grid_pages.h"

namespace tx {
namespace {

// Whole body and child thyroid interleaved by distance, as TX_PROJ leaves them.
std::array<float, 10> interleaved(std::array<float, 5> whole_body, std::array<float, 5> thyroid) {
  std::array<float, 10> doses{};
  for (int x = 0; x < 5; ++x) {
    doses[2 * x] = whole_body[x];
    doses[2 * x + 1] = thyroid[x];
  }
  return doses;
}

TEST(OffaxGrid, HandComputedValuesAtTenMiles) {
  const auto grid =
      computeGrid(interleaved({0, 0, 0, 0, 100}, {0, 0, 0, 0, 0}), GridKind::WholeBody);
  // k = 1609 / 2200 and 4827 / 2200; 100 x 2.7183^(-0.5 k^2).
  EXPECT_NEAR(grid[gridRow(1.0f)][4], 76.53f, 0.01f);
  EXPECT_NEAR(grid[gridRow(3.0f)][4], 9.008f, 0.005f);
  EXPECT_EQ(grid[0][4], 100.0f);
}

TEST(OffaxGrid, NearThePlantOnlyTheQuarterMileOffsetKeepsAnything) {
  const auto grid =
      computeGrid(interleaved({1000, 0, 0, 0, 0}, {0, 0, 0, 0, 0}), GridKind::WholeBody);
  // k = 402.25 / 105 = 3.83095.
  EXPECT_NEAR(grid[gridRow(0.25f)][0] / 1000.0f, 6.5e-4f, 0.05e-4f);
  for (float offset : {0.5f, 0.75f, 1.0f, 2.0f, 3.0f}) {
    EXPECT_LT(grid[gridRow(offset)][0], 1e-10f * 1000.0f) << offset;
  }
  // Far past the smallest single-precision value: exactly zero.
  EXPECT_EQ(grid[gridRow(3.0f)][0], 0.0f);
  EXPECT_EQ(grid[gridRow(1.0f)][0], 0.0f);
}

TEST(OffaxGrid, ResultsTooSmallForSinglePrecisionAreZeroNotDenormal) {
  // A factor near 1.8E-13 times a dose of 1E-27 would be a denormal 1.8E-40.
  const auto grid =
      computeGrid(interleaved({1e-27f, 0, 0, 0, 0}, {0, 0, 0, 0, 0}), GridKind::WholeBody);
  EXPECT_EQ(grid[gridRow(0.5f)][0], 0.0f);
  for (const auto& row : grid) {
    for (float v : row) {
      EXPECT_TRUE(v == 0.0f || std::fabs(v) >= 1.17549435e-38f) << v;
    }
  }
}

TEST(OffaxGrid, ThyroidGridReadsTheThyroidDoses) {
  const auto doses = interleaved({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50});
  const auto wb = computeGrid(doses, GridKind::WholeBody);
  const auto ct = computeGrid(doses, GridKind::ChildThyroid);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(wb[0][x], static_cast<float>(x + 1));
    EXPECT_EQ(ct[0][x], static_cast<float>(10 * (x + 1)));
    // Stability and wind do not enter: the factor is the same for both dose kinds.
    EXPECT_NEAR(ct[gridRow(2.0f)][x], 10.0f * wb[gridRow(2.0f)][x], 1e-5f * ct[gridRow(2.0f)][x]);
  }
}

TEST(OffaxGrid, FollowsTheSingleStepsOfTheFormula) {
  // Each cell as the steps form it: k, k squared, times -0.5, 2.7183 to that power.
  const std::array<float, 5> sigma = {105, 325, 600, 1250, 2200};
  const std::array<float, 12> metres = {402.25f, 804.5f, 1207, 1609, 2011, 2414,
                                        2816,    3218,   3620, 4023, 4425, 4827};
  const auto grid = computeGrid(interleaved({7, 7, 7, 7, 7}, {0, 0, 0, 0, 0}), GridKind::WholeBody);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 5; ++x) {
      double k = static_cast<double>(metres[y]) / sigma[x];
      double expected = 7.0 * std::pow(2.7183, -0.5 * k * k);
      if (expected < 1.17549435e-38) {
        expected = 0;
      }
      EXPECT_NEAR(grid[y + 1][x], expected, 1e-5 * expected + 1e-37) << y << " " << x;
    }
  }
}

TEST(OffaxGrid, ZeroDosesGiveZeroGrid) {
  for (const auto& row : computeGrid({}, GridKind::ChildThyroid)) {
    for (float v : row) {
      EXPECT_EQ(v, 0.0f);
    }
  }
}

TEST(OffaxGrid, RowValuesUseTheDoseFormat) {
  const auto grid =
      computeGrid(interleaved({1000, 500, 200, 50, 100}, {0, 0, 0, 0, 0}), GridKind::WholeBody);
  EXPECT_EQ(gridValues(grid, 0.0f), " 1.00E+03   5.00E+02   2.00E+02   5.00E+01   1.00E+02  ");
  EXPECT_EQ(gridValues(grid, 1.0f), " 0.00E+00   2.38E-03   5.49E+00   2.18E+01   7.65E+01  ");
}

}  // namespace
}  // namespace tx
