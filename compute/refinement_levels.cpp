#include "refinement_levels.h"

#include <cmath>
#include <limits>

#include "flow_case.h"
#include "elementary.h"

namespace {

// The growth ratios k of the three count columns (-): k(i) = (i-1)*0.05 + 1.2
// as the label row shows them; k and k-1 as the counts take them, written
// out, since 1.2-1 and 1.3-1 in doubles differ from 0.2 and 0.3 in the last
// place.
constexpr double kFirstRatio = 1.2;
constexpr double kRatioStep = 0.05;
constexpr double kRatioMinusOne[RefinementLevels::kRatios] = {0.2, 0.25, 0.3};
constexpr double kRatioOfLog[RefinementLevels::kRatios] = {1.2, 1.25, 1.3};
constexpr double kHalvingBase = 2.0;  // each refinement level halves the cell (-)

}  // namespace

std::int64_t refinementLevelOfRow(int maxRefinement, int tableRows, int r) {
  return std::int64_t{maxRefinement} - tableRows + r - 1;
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
  for (int i = 1; i <= RefinementLevels::kRatios; ++i)
    t.ratio[i - 1] = (i - 1) * kRatioStep + kFirstRatio;

  f.tableRows = RefinementLevels::kLevels;
  double logOfRatio[RefinementLevels::kRatios];
  for (int c = 0; c < RefinementLevels::kRatios; ++c) logOfRatio[c] = logarithm(kRatioOfLog[c]);

  for (int r = 2; r <= f.tableRows + 1; ++r) {
    RefinementRow& row = t.row[r - 2];
    row.level = refinementLevelOfRow(f.maxRefinement, f.tableRows, r);
    f.refinementLevel = storedLevel(row.level);
    f.cellSize = f.initialCellSize / power(kHalvingBase, static_cast<double>(row.level));
    row.cellSize = f.cellSize;
    // N solves h = y1*(k^N - 1)/(k - 1): cells of a geometric stack from y1 up to h
    for (int c = 0; c < RefinementLevels::kRatios; ++c) {
      f.nodeCount = logarithm(((f.cellSize * kRatioMinusOne[c]) / f.y1) + 1.0) / logOfRatio[c];
      row.nodeCount[c] = f.nodeCount;
    }
  }
  return t;
}
