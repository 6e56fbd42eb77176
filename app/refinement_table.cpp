/*
 * Builds, fills, fades and reads back the table of computed levels, and keeps Tab out of its cell
 * navigation. setUpRefinementTable must run first, since it creates the rows and columns that
 * writeRefinementTable fills from the texts refinementTexts makes. levelRows later copies the
 * level rows out of the widget itself, so it returns what stands in the cells rather than the
 * computed numbers. Fading changes text colours only.
 */
#include "refinement_table.h"

#include "compute/flow_case.h"
#include "fox_version.h"
#include "table_colours.h"

#include <fxkeys.h>

#include <initializer_list>

using namespace FX;

FXDEFMAP(RefinementTable) RefinementTableMap[] = {
  FXMAPFUNC(SEL_KEYPRESS, 0, RefinementTable::onKeyPress),
  FXMAPFUNC(SEL_KEYRELEASE, 0, RefinementTable::onKeyRelease),
};

FXIMPLEMENT(RefinementTable, FXTable, RefinementTableMap, ARRAYNUMBER(RefinementTableMap))

namespace {

// Tab and Shift+Tab: left to the window, which moves the keyboard on.
bool movesFocus(void* ptr) {
  const FXuint code = static_cast<const FXEvent*>(ptr)->code;
  return code == KEY_Tab || code == KEY_ISO_Left_Tab;
}

// A header's new text drawn where the old one was: the columns and rows keep
// the sizes fitted to every text at start, so the table is not laid out
// again (as the table's own setColumnText and setRowText do) and only that
// header item is repainted.
void setHeaderText(FXHeader* header, FXint index, const FXString& text) {
  if (header->getItemText(index) == text) return;
  header->getItem(index)->setText(text);
  header->updateItem(index);
}

using tableShape::kColumns;
using tableShape::kFirstLevelRow;
using tableShape::kRows;
constexpr FXint kCellWidth = 70;   // pixels
constexpr FXint kCellHeight = 20;  // pixels

}  // namespace

RefinementTable::RefinementTable(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint pl, FXint pr,
                                 FXint pt, FXint pb)
    : FXTable(p, tgt, sel, opts, 0, 0, 0, 0, pl, pr, pt, pb) {}

// Returning 0 reports the key as unhandled, which leaves it to the enclosing windows; the base
// handler would take Tab as a move between cells.
long RefinementTable::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  return movesFocus(ptr) ? 0 : FXTable::onKeyPress(sender, sel, ptr);
}

// The release is held back like the press, so the base table never sees half of a Tab stroke.
long RefinementTable::onKeyRelease(FXObject* sender, FXSelector sel, void* ptr) {
  return movesFocus(ptr) ? 0 : FXTable::onKeyRelease(sender, sel, ptr);
}

void setUpRefinementTable(FXTable* table) {
  table->setDefColumnWidth(kCellWidth);
  table->setRowHeaderWidth(kCellWidth);
  table->setDefRowHeight(kCellHeight);
  table->setColumnHeaderHeight(kCellHeight);
  table->setVisibleRows(kRows);
  table->setVisibleColumns(kColumns);
  // The header and item texts below can be set only once these rows and columns exist.
  table->setTableSize(kRows, kColumns, foxver::kNoNotify);
  const TableColours colours = tableColours(table->getApp()->getBackColor(), table->getApp()->getForeColor());
  table->setBackColor(colours.back);
  // Indices are row and column parity: cell (3, 2) is drawn in colours.cell[1][0].
  for (FXint row = 0; row < 2; ++row)
    for (FXint column = 0; column < 2; ++column) table->setCellColor(row, column, colours.cell[row][column]);
  table->setTextColor(colours.text);
  table->setColumnText(0, "Y plus =");
  table->setRowText(1, "Refinement");
  table->setItemText(0, 0, "Del Y1 =", foxver::kNoNotify);
  table->setItemText(1, 0, "Size of Cell", foxver::kNoNotify);
}

void writeRefinementTable(FXTable* table, const RefinementLevels& levels) {
  const RefinementTexts texts = refinementTexts(levels);
  // Column 0 holds the labels, so column 1 takes ratio[0]; the y+ header and y1 repeat over every
  // ratio column.
  for (FXint i = 1; i <= RefinementLevels::kRatios; ++i) {
    setHeaderText(table->getColumnHeader(), i, texts.yPlus.c_str());
    table->setItemText(0, i, texts.y1.c_str(), foxver::kNoNotify);
    table->setItemText(1, i, texts.ratio[i - 1].c_str(), foxver::kNoNotify);
  }
  for (FXint r = kFirstLevelRow; r < kRows; ++r) {
    const TableRow& row = texts.rows[static_cast<std::size_t>(r - kFirstLevelRow)];
    setHeaderText(table->getRowHeader(), r, row.header.c_str());
    for (FXint c = 0; c < kColumns; ++c)
      table->setItemText(r, c, row.cells[c].c_str(), foxver::kNoNotify);
  }
}

void showRefinementTableCurrent(FXTable* table, bool current) {
  const TableColours colours = tableColours(table->getApp()->getBackColor(), table->getApp()->getForeColor());
  const FXColor cells[] = {colours.cell[0][0], colours.cell[0][1], colours.cell[1][0], colours.cell[1][1]};
  // One text colour serves all cells, so the faded one is worked out against all four backgrounds.
  // It starts from the scheme's colours, not those now set, so repeated calls do not fade further.
  table->setTextColor(current ? colours.text : fadedText(colours.text, cells, 4));
  for (FXHeader* header : {table->getColumnHeader(), table->getRowHeader()}) {
    const FXColor text = table->getApp()->getForeColor(), back = header->getBackColor();
    header->setTextColor(current ? text : fadedText(text, &back, 1));
  }
}

std::vector<TableRow> levelRows(const FlowCase& flow, const FXTable* table) {
  std::vector<TableRow> rows;
  // Stops at the smaller of the two limits: tableRows = 2 reads table rows 2 and 3, and zero gives
  // an empty result.
  for (FXint r = kFirstLevelRow; r - kFirstLevelRow < flow.tableRows && r < table->getNumRows(); ++r) {
    TableRow row;
    row.header = std::string(table->getRowText(r).text(), static_cast<std::size_t>(table->getRowText(r).length()));
    for (FXint c = 0; c < kColumns; ++c) {
      const FXString cell = table->getItemText(r, c);
      row.cells[static_cast<std::size_t>(c)] = std::string(cell.text(), static_cast<std::size_t>(cell.length()));
    }
    rows.push_back(row);
  }
  return rows;
}
