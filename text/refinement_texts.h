// The texts of the refinement table, in the toolkit's number forms: y+ by
// "%.6G", y1 and cell sizes by "%.2E", ratios by "%.6G", counts by "%.1f",
// levels in decimal.
#pragma once

#include <string>
#include <vector>

#include "compute/refinement_levels.h"

// One level row of the table: the texts its cells hold, as the window shows
// them and the report writes them.
struct TableRow {
  std::string header;                                  // the level
  std::string cells[1 + RefinementLevels::kRatios];    // cell size, then the counts for k = 1.2, 1.25, 1.3
};

struct RefinementTexts {
  std::string yPlus;                                   // column headers 1 to 3
  std::string y1;                                      // cells (0, 1) to (0, 3)
  std::string ratio[RefinementLevels::kRatios];        // cells (1, 1) to (1, 3): "k = 1.2" ...
  std::vector<TableRow> rows;                          // one per level, the coarsest first
};

RefinementTexts refinementTexts(const RefinementLevels& levels);

// The longest texts each kind of the table's cells can hold, in the forms
// above, as patterns in which 'W' stands for any digit: what the window
// sizes the table by.
struct TableTextBounds {
  std::vector<std::string> yPlus;     // the column headers
  std::vector<std::string> size;      // y1 and the cell sizes
  std::vector<std::string> ratio;     // the label row, as written
  std::vector<std::string> count;     // the counts
  std::vector<std::string> level;     // the row headers
};
TableTextBounds longestTableTexts();
