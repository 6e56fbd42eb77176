// The refinement table widget: its settings and fixed texts, and writing the
// computed texts into it.
#pragma once

#include <fx.h>

#include <vector>

#include "compute/refinement_levels.h"
#include "text/refinement_texts.h"

struct FlowCase;

// The table's shape: y1's row and the growth ratios' row, then one row per
// level (the coarsest first); the cell size's column, then one count column
// per growth ratio.
namespace tableShape {
constexpr FX::FXint kFirstLevelRow = 2;
constexpr FX::FXint kRows = kFirstLevelRow + RefinementLevels::kLevels;
constexpr FX::FXint kColumns = 1 + RefinementLevels::kRatios;
}  // namespace tableShape

// The refinement table: the arrow keys move between its cells, while Tab and
// Shift+Tab take the keyboard on to the window's next and previous widget,
// as everywhere else in the window.
class RefinementTable : public FX::FXTable {
  FXDECLARE(RefinementTable)

 protected:
  RefinementTable() {}

 private:
  RefinementTable(const RefinementTable&) = delete;
  RefinementTable& operator=(const RefinementTable&) = delete;

 public:
  RefinementTable(FX::FXComposite* p, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts, FX::FXint pl,
                  FX::FXint pr, FX::FXint pt, FX::FXint pb);

  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onKeyRelease(FX::FXObject*, FX::FXSelector, void*);
};

// Sizes, tableShape's cells, colours by parity of row and column (in the user's
// scheme: tints of a dark background), the fixed texts.
void setUpRefinementTable(FX::FXTable* table);

// Writes every header and cell text except the four fixed ones and the
// header of row 0.
void writeRefinementTable(FX::FXTable* table, const RefinementLevels& levels);

// Draws the table's texts as results of the inputs shown (current) or of
// other ones (faded, still legible).
void showRefinementTableCurrent(FX::FXTable* table, bool current);

// The level rows as the table shows them (a cell the user typed in as typed),
// tableRows of them at the most.
std::vector<TableRow> levelRows(const FlowCase& flow, const FX::FXTable* table);
