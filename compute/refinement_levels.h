// The refinement table's numbers: for the six levels that end at
// maxRefinement, the cell size and how many wall-normal cells a stack growing
// from y1 by k = 1.2, 1.25, 1.3 needs to reach it.
#pragma once

#include <cstddef>
#include <cstdint>

struct FlowCase;

struct RefinementRow {
  std::int64_t level;   // refinement level L (wide: maxRefinement-5 may leave int)
  double cellSize;      // h = initialCellSize/2^L, m
  double nodeCount[3];  // N for each growth ratio, with its fraction
};

struct RefinementLevels {
  static constexpr int kRatios = 3;
  static constexpr int kLevels = 6;  // level rows of the table
  double yPlus;                      // wanted y+ the counts rest on
  double y1;                         // first-cell height, m
  double ratio[kRatios];             // the growth ratios of the label row
  RefinementRow row[kLevels];        // levels maxRefinement-5 .. maxRefinement
};

// The i-th of tableRows levels that end at maxRefinement (0: the coarsest),
// computed without overflow.
std::int64_t refinementLevelAt(int maxRefinement, int tableRows, int i);

// refinementLevel holds level as an int, saturated where it leaves the range.
int storedLevel(std::int64_t level);

// Computes the table and leaves the working values as the fill leaves them:
// tableRows 6, and refinementLevel, cellSize, nodeCount of the last cell.
RefinementLevels computeRefinementLevels(FlowCase& flow);

// What a report of `rows` level rows leaves in the record: refinementLevel
// holds the level of the last row written (computed afresh from
// maxRefinement and tableRows); no row, no change.
void leaveReportedLevel(FlowCase& flow, std::size_t rows);
