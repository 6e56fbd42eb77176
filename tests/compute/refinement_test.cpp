// The refinement table's numbers, without a display.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "records.h"
#include "reference_digits.h"

namespace {

std::string oneDecimal(double v) {
  char s[64];
  std::snprintf(s, sizeof s, "%.1f", v);
  return s;
}

struct RowCase {
  int maxRefinement;
  int row;  // 0 = table row 2
  std::int64_t level;
  double cellSize;
  const char* counts[3];
};

// The defaults' table and the coarse case of maxRefinement 2.
const std::vector<RowCase> kRows = {
    {10, 0, 5, 0.15625, {"47.4", "39.7", "34.5"}},    {10, 1, 6, 0.078125, {"43.6", "36.6", "31.8"}},
    {10, 2, 7, 0.0390625, {"39.8", "33.5", "29.2"}},  {10, 3, 8, 0.01953125, {"36.0", "30.4", "26.6"}},
    {10, 4, 9, 0.009765625, {"32.2", "27.3", "23.9"}}, {10, 5, 10, 0.0048828125, {"28.4", "24.2", "21.3"}},
    {2, 0, -3, 40.0, {"77.8", "64.6", "55.6"}},        {2, 5, 2, 1.25, {nullptr, nullptr, nullptr}},
};

TEST(RefinementLevels, RowsOfTheDefaultsAndOfACoarseGrid) {
  for (const RowCase& c : kRows) {
    FlowCase f = computedDefaults();
    f.maxRefinement = c.maxRefinement;
    const RefinementLevels t = computeRefinementLevels(f);
    const RefinementRow& row = t.row[c.row];
    EXPECT_EQ(row.level, c.level) << c.maxRefinement << "/" << c.row;
    EXPECT_EQ(row.cellSize, c.cellSize) << c.maxRefinement << "/" << c.row;
    for (int k = 0; k < 3; ++k) {
      if (c.counts[k]) {
        EXPECT_EQ(oneDecimal(row.nodeCount[k]), c.counts[k]) << c.maxRefinement << "/" << c.row;
      }
    }
  }
}

// Each count N is what it means: a stack of N cells from y1, each k times
// the last, reaches the row's cell size, h = y1*(k^N - 1)/(k - 1), worked
// out again in long double (an independent sum of the series). A change of
// the arithmetic that keeps that (log1p for the logarithm) passes; a wrong
// formula does not.
TEST(RefinementLevels, EachCountIsTheStackThatReachesTheCellSize) {
  const double ratios[] = {1.2, 1.25, 1.3};
  for (const int maxRefinement : {-3, 2, 10, 25}) {
    FlowCase f = computedDefaults();
    f.maxRefinement = maxRefinement;
    const RefinementLevels t = computeRefinementLevels(f);
    for (const RefinementRow& row : t.row)
      for (int c = 0; c < 3; ++c) {
        const long double k = ratios[c], n = row.nodeCount[c];
        const long double reached = static_cast<long double>(t.y1) * (std::pow(k, n) - 1) / (k - 1);
        EXPECT_NEAR(static_cast<double>(reached / row.cellSize), 1.0, 1e-12)
            << "level " << row.level << ", k = " << ratios[c] << ": N = " << row.nodeCount[c];
      }
  }
}

TEST(RefinementLevels, LabelRowAndWorkingValues) {
  FlowCase f = computedDefaults();
  const RefinementLevels t = computeRefinementLevels(f);
  EXPECT_EQ(t.ratio[0], 1.2);
  EXPECT_EQ(t.ratio[1], 1.25);
  EXPECT_EQ(t.ratio[2], 1.3);
  EXPECT_EQ(t.yPlus, 1.0);
  EXPECT_TRUE(agreesTo(t.y1, "5.511004e-06")) << "the y1 of the defaults";
  EXPECT_EQ(f.tableRows, 6);
  EXPECT_EQ(f.refinementLevel, f.maxRefinement);
  EXPECT_EQ(f.cellSize, t.row[5].cellSize);
  EXPECT_EQ(f.nodeCount, t.row[5].nodeCount[2]);
  // the factors k-1 are the constants 0.2 and 0.3, not 1.2-1 and 1.3-1
  EXPECT_EQ(t.row[0].nodeCount[0], std::log(((t.row[0].cellSize * 0.2) / f.y1) + 1.0) / std::log(1.2));
  EXPECT_EQ(t.row[0].nodeCount[2], std::log(((t.row[0].cellSize * 0.3) / f.y1) + 1.0) / std::log(1.3));
}

// A report leaves in refinementLevel the level of the last row it wrote:
// maxRefinement - tableRows + rows, worked out afresh; no row, no change.
TEST(RefinementLevels, TheLevelAReportLeaves) {
  const struct {
    const char* name;
    int maxRefinement, tableRows;
    std::size_t rows;
    int level;
  } cases[] = {
      {"a whole table", 10, 6, 6, 10},
      {"three rows of six", 10, 6, 3, 7},
      {"no row: as before", 10, 6, 0, -7},
      {"past the int's range: saturated", INT_MIN, 6, 1, INT_MIN},
  };
  for (const auto& c : cases) {
    FlowCase f = computedDefaults();
    f.maxRefinement = c.maxRefinement;
    f.tableRows = c.tableRows;
    f.refinementLevel = -7;
    leaveReportedLevel(f, c.rows);
    EXPECT_EQ(f.refinementLevel, c.level) << c.name;
  }
}

enum Class { Zero, PosInf, NaN };

struct CountCase {
  const char* name;
  double y1;
  double initialCellSize;
  Class counts;
};

const std::vector<CountCase> kCountCases = {
    {"y1 0", 0.0, 5.0, PosInf},
    {"y1 NaN", NAN, 5.0, NaN},
    {"y1 infinite", INFINITY, 5.0, Zero},
    {"initial cell size 0", 5.5e-6, 0.0, Zero},
};

TEST(RefinementLevels, DegenerateCounts) {
  for (const CountCase& c : kCountCases) {
    FlowCase f = computedDefaults();
    f.y1 = c.y1;
    f.initialCellSize = c.initialCellSize;
    const RefinementLevels t = computeRefinementLevels(f);
    for (const RefinementRow& row : t.row)
      for (double n : row.nodeCount) {
        const bool ok = c.counts == Zero ? n == 0.0 : c.counts == PosInf ? std::isinf(n) && n > 0 : std::isnan(n);
        EXPECT_TRUE(ok) << c.name << ": " << n;
      }
  }
}

TEST(RefinementLevels, ExtremeMaximumLevelsDoNotOverflow) {
  for (int maxRefinement : {INT_MIN, INT_MIN + 4, -1, INT_MAX - 1, INT_MAX}) {
    FlowCase f = computedDefaults();
    f.maxRefinement = maxRefinement;
    const RefinementLevels t = computeRefinementLevels(f);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(t.row[r].level, std::int64_t{maxRefinement} - 5 + r);
    EXPECT_EQ(f.refinementLevel, maxRefinement);
    const double h = t.row[5].cellSize;
    EXPECT_TRUE(maxRefinement < 0 ? std::isinf(h) || h > 5.0 : h == 0.0 || h < 5.0) << maxRefinement;
  }
  EXPECT_EQ(storedLevel(std::int64_t{INT_MIN} - 5), INT_MIN);
  EXPECT_EQ(storedLevel(std::int64_t{INT_MAX} + 1), INT_MAX);
}

}  // namespace
