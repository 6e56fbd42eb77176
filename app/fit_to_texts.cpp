#include "fit_to_texts.h"

#include <algorithm>
#include <initializer_list>

#include "work_area.h"

using namespace FX;

namespace {

// Longest texts of each number form, 'W' standing for the font's widest digit.
const std::initializer_list<const char*> kDoubleTexts = {  // "%.6G"
    "-W.WWWWWE+WWW", "-W.WWWWWE-WWW", "-0.000WWWWWW", "-NAN", "-INF"};
const std::initializer_list<const char*> kIntTexts = {"-WWWWWWWWWW"};  // down to -2147483648
const std::initializer_list<const char*> kExponent2Texts = {            // "%.2E"
    "-W.WWE+WWW", "-W.WWE-WWW", "-NAN", "-INF"};
// "%.1f" of a count ln(h*(k-1)/y1 + 1)/ln k: |ln| of a double stays below 745,
// so a count has at most four digits before its point.
const std::initializer_list<const char*> kCountTexts = {"-WWWW.W", "-nan", "-inf"};
// A level, maxRefinement - 5 .. maxRefinement, down to -2147483653.
const std::initializer_list<const char*> kLevelTexts = {"-WWWWWWWWWW"};

constexpr FXint kCaret = 2;  // pixels left for the text cursor beside the text

FXint textWidth(FXFont* font, const FXString& text) { return font->getTextWidth(text.text(), text.length()); }

char widestDigit(FXFont* font) {
  char widest = '0';
  for (char d = '1'; d <= '9'; ++d)
    if (font->getTextWidth(&d, 1) > font->getTextWidth(&widest, 1)) widest = d;
  return widest;
}

FXint widest(FXFont* font, std::initializer_list<const char*> patterns) {
  const char digit = widestDigit(font);
  FXint w = 0;
  for (const char* p : patterns) {
    FXString text(p);
    text.substitute('W', digit);
    w = std::max(w, textWidth(font, text));
  }
  return w;
}

FXint widestFixed(FXFont* font, std::initializer_list<const char*> texts) {
  FXint w = 0;
  for (const char* t : texts) w = std::max(w, textWidth(font, t));
  return w;
}

// The columns a field needs for the longest text of its kind, measured once
// for the font that all fields of a window usually share.
struct FieldColumns {
  FXFont* font = nullptr;
  FXint real = 0, whole = 0;  // for a double, for an int

  FXint of(FXFont* f, bool isInt) {
    if (f != font) {
      font = f;
      // the field's inner width is its column count times the width of a digit
      const FXint digit = f->getTextWidth("8", 1);
      real = (widest(f, kDoubleTexts) + kCaret + digit - 1) / digit;
      whole = (widest(f, kIntTexts) + kCaret + digit - 1) / digit;
    }
    return isInt ? whole : real;
  }
};

void fitFields(FXWindow* root, FieldColumns& columns) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    auto* field = dynamic_cast<FXTextField*>(w);
    auto* binding = field ? dynamic_cast<FXDataTarget*>(field->getTarget()) : nullptr;
    const FXuint type = binding ? binding->getType() : static_cast<FXuint>(FXDataTarget::DT_VOID);
    if (type == FXDataTarget::DT_INT || type == FXDataTarget::DT_DOUBLE) {
      const FXint needed = columns.of(field->getFont(), type == FXDataTarget::DT_INT);
      if (needed > field->getNumColumns()) field->setNumColumns(needed);
    }
    fitFields(w, columns);
  }
}

}  // namespace

void fitFieldsToTheirValues(FXWindow* root) {
  FieldColumns columns;
  fitFields(root, columns);
}

void fitTableToItsTexts(FXTable* table) {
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
      cell = std::max(cell, widest(cells, kExponent2Texts));
      header = textWidth(columnHeader->getFont(), table->getColumnText(0));
    } else {
      cell = std::max({cell, widest(cells, kExponent2Texts), widest(cells, kCountTexts),
                       widestFixed(cells, {"k = 1.25"})});
      header = widest(columnHeader->getFont(), kDoubleTexts);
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

  FXint rowTexts = widest(rowHeader->getFont(), kLevelTexts);
  for (FXint r = 0; r < table->getNumRows(); ++r)
    rowTexts = std::max(rowTexts, textWidth(rowHeader->getFont(), table->getRowText(r)));
  const FXint width = rowTexts + headerRoom(rowHeader);
  if (width > table->getRowHeaderWidth()) table->setRowHeaderWidth(width);
}

void placeInWorkArea(FXTopWindow* window, FXScrollWindow* scroller, FXint minWidth, FXint minHeight) {
  const WorkArea area = workAreaFor(window);
  const FXint roomX = area.width - area.left - area.right, roomY = area.height - area.top - area.bottom;
  FXint width = std::max(minWidth, scroller->contentWindow()->getDefaultWidth());
  FXint height = std::max(minHeight, scroller->contentWindow()->getDefaultHeight());
  // where one way is cut, room for its scroll bar the other way, if the screen has it
  if (height > roomY) width += scroller->verticalScrollBar()->getDefaultWidth();
  if (width > roomX) height += scroller->horizontalScrollBar()->getDefaultHeight();
  width = std::min(width, roomX);
  height = std::min(height, roomY);
  // centred in the work area with its frame; the toolkit places the window itself, inside the frame
  window->position(area.x + area.left + (roomX - width) / 2, area.y + area.top + (roomY - height) / 2, width, height);
}
