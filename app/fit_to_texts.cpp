#include "fit_to_texts.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "number_field.h"
#include "text/number_text.h"
#include "text/refinement_texts.h"
#include "widget_search.h"

using namespace FX;

namespace {

constexpr FXint kCaret = 2;  // pixels left for the text cursor beside the text

FXint textWidth(FXFont* font, const FXString& text) { return font->getTextWidth(text.text(), text.length()); }

char widestDigit(FXFont* font) {
  char widest = '0';
  for (char d = '1'; d <= '9'; ++d)
    if (font->getTextWidth(&d, 1) > font->getTextWidth(&widest, 1)) widest = d;
  return widest;
}

// The widest of the texts in the font, 'W' standing for its widest digit.
FXint widest(FXFont* font, const std::vector<std::string>& patterns) {
  const char digit = widestDigit(font);
  FXint w = 0;
  for (const std::string& p : patterns) {
    FXString text(p.c_str());
    text.substitute('W', digit);
    w = std::max(w, textWidth(font, text));
  }
  return w;
}

// The longest texts of a number field: a result as the field writes it, a
// derived temperature in the digits that read back as its double, an int
// down to its lowest.
const std::vector<std::string> kDoubleTexts = longestNumberTexts(NumberField::kPrecision, NumberForm::General);
const std::vector<std::string> kFullTexts = longestNumberTexts(17, NumberForm::General);
const std::vector<std::string> kIntTexts = {digitsAsW(std::to_string(INT_MIN))};

// The columns a field needs for the longest text of its kind, measured once
// for the font that all fields of a window usually share.
struct FieldColumns {
  FXFont* font = nullptr;
  FXint real = 0, full = 0, whole = 0;  // for a double, a derived temperature, an int

  FXint of(FXFont* f, FXuint type, FieldRole role) {
    if (f != font) {
      font = f;
      // the field's inner width is its column count times the width of a digit
      const FXint digit = f->getTextWidth("8", 1);
      real = (widest(f, kDoubleTexts) + kCaret + digit - 1) / digit;
      full = (widest(f, kFullTexts) + kCaret + digit - 1) / digit;
      whole = (widest(f, kIntTexts) + kCaret + digit - 1) / digit;
    }
    return type == FXDataTarget::DT_INT ? whole : role == FieldRole::Temperature ? full : real;
  }
};

// An input other than the temperatures shows what the user typed or its
// default: wide enough for the default too.
void fitFields(FXWindow* root, FieldColumns& columns) {
  forEachWidget(root, [&columns](FXWindow* w) {
    auto* field = dynamic_cast<NumberField*>(w);
    auto* binding = field ? dynamic_cast<FXDataTarget*>(field->getTarget()) : nullptr;
    const FXuint type = binding ? binding->getType() : static_cast<FXuint>(FXDataTarget::DT_VOID);
    if (type == FXDataTarget::DT_INT || type == FXDataTarget::DT_DOUBLE) {
      FXFont* font = field->getFont();
      const FXint digit = font->getTextWidth("8", 1);
      const FXint shown = (textWidth(font, field->getText()) + kCaret + digit - 1) / digit;
      const FXint needed = std::max(columns.of(font, type, field->fieldRole()), shown);
      if (needed > field->getNumColumns()) field->setNumColumns(needed);
    }
  });
}

}  // namespace

void fitFieldsToTheirValues(FXWindow* root) {
  FieldColumns columns;
  fitFields(root, columns);
}

void fitTableToItsTexts(FXTable* table) {
  const TableTextBounds longest = longestTableTexts();
  FXFont* cells = table->getFont();
  FXHeader* columnHeader = table->getColumnHeader();
  FXHeader* rowHeader = table->getRowHeader();
  const FXint cellRoom = table->getMarginLeft() + table->getMarginRight() + 1;  // and the grid line
  auto headerRoom = [](FXHeader* h) { return h->getPadLeft() + h->getPadRight() + 2 * h->getBorderWidth() + 2; };

  // column 0: the fixed texts and the cell sizes; columns 1 to 3: y+, y1, the
  // ratio and the counts
  for (FXint c = 0; c < table->getNumColumns(); ++c) {
    FXint cell = 0, header = 0;
    for (FXint r = 0; r < table->getNumRows(); ++r) cell = std::max(cell, textWidth(cells, table->getItemText(r, c)));
    if (c == 0) {
      cell = std::max(cell, widest(cells, longest.size));
      header = textWidth(columnHeader->getFont(), table->getColumnText(0));
    } else {
      cell = std::max({cell, widest(cells, longest.size), widest(cells, longest.count), widest(cells, longest.ratio)});
      header = widest(columnHeader->getFont(), longest.yPlus);
    }
    const FXint width = std::max(cell + cellRoom, header + headerRoom(columnHeader));
    if (width > table->getColumnWidth(c)) table->setColumnWidth(c, width);
  }
  // heights: every line of text whole in its cell and headers, at least as set
  auto headerLine = [](FXHeader* h) {
    return h->getFont()->getFontHeight() + h->getPadTop() + h->getPadBottom() + 2 * h->getBorderWidth();
  };
  const FXint rowHeight = std::max({table->getDefRowHeight(),
                                    cells->getFontHeight() + table->getMarginTop() + table->getMarginBottom() + 1,
                                    headerLine(rowHeader)});
  if (rowHeight > table->getDefRowHeight()) {
    table->setDefRowHeight(rowHeight);
    for (FXint r = 0; r < table->getNumRows(); ++r) table->setRowHeight(r, rowHeight);
  }
  if (headerLine(columnHeader) > table->getColumnHeaderHeight()) table->setColumnHeaderHeight(headerLine(columnHeader));

  FXint rowTexts = widest(rowHeader->getFont(), longest.level);
  for (FXint r = 0; r < table->getNumRows(); ++r)
    rowTexts = std::max(rowTexts, textWidth(rowHeader->getFont(), table->getRowText(r)));
  const FXint width = rowTexts + headerRoom(rowHeader);
  if (width > table->getRowHeaderWidth()) table->setRowHeaderWidth(width);
}
