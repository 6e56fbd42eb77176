/*
 * Builds the refinement table from the record, one row per level and one count per growth ratio.
 * The record's y1 is a divisor here, so computeBoundaryLayer has to have run before. Levels are
 * worked out in 64 bits and narrowed only when stored in the record, which also serves as scratch
 * space while the rows are filled.
 */
#include "refinement_levels.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "constants.h"
#include "elementary.h"
#include "flow_case.h"

using namespace morvane;

static_assert(std::size(kGrowthRatios) == RefinementLevels::kRatios && std::size(kGrowthRatiosLessOne) == RefinementLevels::kRatios,
              "a growth ratio for each count column");

std::int64_t refinementLevelAt(int maxRefinement, int tableRows, int i) {
  // Widening the first operand carries the whole sum in 64 bits. With maxRefinement 10 and 6 rows,
  // i = 0 gives level 5 and i = 5 gives level 10.
  return std::int64_t{maxRefinement} - tableRows + i + 1;
}

int storedLevel(std::int64_t level) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(level < lo ? lo : level > hi ? hi : level);
}

RefinementLevels computeRefinementLevels(FlowCase& f) {
  RefinementLevels t{};
  t.yPlus = f.yPlus;
  t.y1 = f.y1;
  for (int i = 0; i < RefinementLevels::kRatios; ++i) t.ratio[i] = kGrowthRatios[i];

  f.tableRows = RefinementLevels::kLevels;
  double logOfRatio[RefinementLevels::kRatios];
  for (int c = 0; c < RefinementLevels::kRatios; ++c) logOfRatio[c] = logarithm(kGrowthRatios[c]);

  for (int i = 0; i < f.tableRows; ++i) {
    RefinementRow& row = t.row[i];
    row.level = refinementLevelAt(f.maxRefinement, f.tableRows, i);
    f.refinementLevel = storedLevel(row.level);
    f.cellSize = f.initialCellSize / power(kHalvingBase, static_cast<double>(row.level));
    row.cellSize = f.cellSize;
    // N solves h = y1*(k^N - 1)/(k - 1): cells of a geometric stack from y1 up to h
    for (int c = 0; c < RefinementLevels::kRatios; ++c) {
      // For h = 2.2 y1 and k = 1.2 the argument is 2.2*0.2 + 1 = 1.44 = 1.2^2, so N is 2: the
      // cells y1 and 1.2 y1.
      f.nodeCount = logarithm(((f.cellSize * kGrowthRatiosLessOne[c]) / f.y1) + 1.0) / logOfRatio[c];
      row.nodeCount[c] = f.nodeCount;
    }
  }
  return t;
}

void leaveReportedLevel(FlowCase& f, std::size_t rows) {
  if (rows > 0) f.refinementLevel = storedLevel(refinementLevelAt(f.maxRefinement, f.tableRows, static_cast<int>(rows - 1)));
}
