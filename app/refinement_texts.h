// The texts of the refinement table, in the toolkit's number forms: y+ by
// "%.6G", y1 and cell sizes by "%.2E", ratios by "%.6G", counts by "%.1f",
// levels in decimal. Needs the toolkit's library, not a display.
#pragma once

#include <fx.h>

#include "compute/refinement_levels.h"

struct RefinementTexts {
  FX::FXString yPlus;                              // column headers 1 to 3
  FX::FXString y1;                                 // cells (0, 1) to (0, 3)
  FX::FXString ratio[RefinementLevels::kRatios];   // cells (1, 1) to (1, 3): "k = 1.2" ...
  struct Row {
    FX::FXString header;                           // the level
    FX::FXString cells[1 + RefinementLevels::kRatios];  // cell size, then the counts
  } row[RefinementLevels::kLevels];                // table rows 2 to 7
};

RefinementTexts refinementTexts(const RefinementLevels& levels);
