// The refinement table widget: its settings and fixed texts, and writing the
// computed texts into it.
#pragma once

#include <fx.h>

struct RefinementLevels;

// Sizes, 8 x 4 cells, colours by parity of row and column, the fixed texts.
void setUpRefinementTable(FX::FXTable* table);

// Writes every header and cell text except the four fixed ones and the
// header of row 0.
void writeRefinementTable(FX::FXTable* table, const RefinementLevels& levels);
