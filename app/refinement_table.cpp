#include "refinement_table.h"

#include "compute/refinement_levels.h"
#include "fox_version.h"
#include "refinement_texts.h"

using namespace FX;

namespace {

constexpr FXint kRows = 8;
constexpr FXint kColumns = 4;
constexpr FXint kCellWidth = 70;   // pixels
constexpr FXint kCellHeight = 20;  // pixels

}  // namespace

void setUpRefinementTable(FXTable* table) {
  table->setDefColumnWidth(kCellWidth);
  table->setRowHeaderWidth(kCellWidth);
  table->setDefRowHeight(kCellHeight);
  table->setColumnHeaderHeight(kCellHeight);
  table->setVisibleRows(kRows);
  table->setVisibleColumns(kColumns);
  table->setTableSize(kRows, kColumns, foxver::kNoNotify);
  table->setBackColor(FXRGB(255, 255, 255));
  table->setCellColor(0, 0, FXRGB(255, 255, 255));  // even row, even column
  table->setCellColor(0, 1, FXRGB(255, 240, 240));  // even row, odd column
  table->setCellColor(1, 0, FXRGB(240, 255, 240));  // odd row, even column
  table->setCellColor(1, 1, FXRGB(240, 240, 255));  // odd row, odd column
  table->setColumnText(0, "Y plus =");
  table->setRowText(1, "Refinement");
  table->setItemText(0, 0, "Del Y1 =", foxver::kNoNotify);
  table->setItemText(1, 0, "Size of Cell", foxver::kNoNotify);
}

void writeRefinementTable(FXTable* table, const RefinementLevels& levels) {
  const RefinementTexts texts = refinementTexts(levels);
  for (FXint i = 1; i <= RefinementLevels::kRatios; ++i) {
    table->setColumnText(i, texts.yPlus);
    table->setItemText(0, i, texts.y1, foxver::kNoNotify);
    table->setItemText(1, i, texts.ratio[i - 1], foxver::kNoNotify);
  }
  for (FXint r = 2; r < 2 + RefinementLevels::kLevels; ++r) {
    const RefinementTexts::Row& row = texts.row[r - 2];
    table->setRowText(r, row.header);
    for (FXint c = 0; c <= RefinementLevels::kRatios; ++c) table->setItemText(r, c, row.cells[c], foxver::kNoNotify);
  }
}
