// The yardstick for the benchmarks: a bare FOX main window sized like the
// program's (fields as wide as the program's at the toolkit's default font,
// table rows as high and columns as wide, the window at the larger of
// 500 x 570 and its content's size) with as many widgets of the same kinds
// as the program's window holds, counted from it (widget_counts.h: frames,
// grids with their cells, labels, real-number fields, spacers, separators,
// radio buttons, buttons and the table's rows and columns), with nothing
// computed, bound or drawn of its own.
#pragma once

#include <cstring>
#include <fx.h>
#include <vector>

#include "widget_counts.h"

namespace bench {

using namespace FX;

class BareWindow : public FXMainWindow {
 protected:
  FXButton* button = nullptr;          // the first of the two buttons
  std::vector<FXTextField*> textFields;  // the real-number fields, as many as the program's
  FXTable* table = nullptr;              // as many rows and columns as the program's

  BareWindow() {}  // for the class registry's factory of a subclass

 public:
  explicit BareWindow(FXApp* application)
      : FXMainWindow(application, "Bare FOX window", nullptr, nullptr, DECOR_ALL, 0, 0, 500, 570, 0, 0, 0, 0, 0, 0) {
    const WidgetCounts c = countsGiven();
    int frames = 0, labels = 0, fields = 0, spacers = 0;
    auto frame = [&frames](FXComposite* p, FXuint opts, FXint pad, bool across = false) -> FXComposite* {
      ++frames;
      if (across) return new FXHorizontalFrame(p, opts, 0, 0, 0, 0, pad, pad, pad, pad, 4, 4);
      return new FXVerticalFrame(p, opts, 0, 0, 0, 0, pad, pad, pad, pad, 4, 4);
    };
    FXComposite* root = frame(this, LAYOUT_FILL, 0);
    FXComposite* band = frame(root, LAYOUT_FILL, 0, true);
    FXComposite* columns[2] = {frame(band, LAYOUT_FILL, 0), frame(band, LAYOUT_FILL, 0)};
    // a section a separator: its heading and its rule
    std::vector<FXComposite*> panels;
    for (int i = 0; i < c.separators; ++i, ++labels) {
      panels.push_back(frame(columns[i % 2], FRAME_SUNKEN | LAYOUT_FILL, 0));
      new FXLabel(panels.back(), "Heading", nullptr, LAYOUT_FILL_X);
      new FXHorizontalSeparator(panels.back(), SEPARATOR_GROOVE | LAYOUT_FILL_X);
    }
    FXComposite* buttons = frame(columns[0], LAYOUT_FILL_X, 0, true);
    for (int i = 0; i < c.buttons; ++i) {
      FXButton* b = new FXButton(buttons, i == 0 ? "Button" : "Another button", nullptr, nullptr, 0,
                                 FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0, i == 0 ? 110 : 150, 25);
      if (i == 0) button = b;
    }
    FXComposite* bottom = frame(root, FRAME_SUNKEN | LAYOUT_FILL_X, 0);
    FXComposite* body = frame(bottom, LAYOUT_FILL, 4, true);
    FXComposite* side = frame(body, LAYOUT_FILL_Y, 4);
    FXComposite* box = frame(body, FRAME_THICK | LAYOUT_FILL_X, 0);

    constexpr FXint kColumns = 13;  // the program's fields at the default font, digits 8 px wide
    const FXuint labelOpts = JUSTIFY_RIGHT | LAYOUT_FILL_ROW | LAYOUT_CENTER_X | LAYOUT_CENTER_Y;
    const FXuint fieldOpts = TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_ROW | LAYOUT_CENTER_X |
                             LAYOUT_CENTER_Y;
    for (std::size_t g = 0; g < c.grids.size(); ++g) {
      FXComposite* in = panels.empty() ? side : panels[g % panels.size()];
      FXMatrix* grid = new FXMatrix(in, c.grids[g][3], MATRIX_BY_COLUMNS | LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
      for (int i = 0; i < c.grids[g][0]; ++i, ++labels) new FXLabel(grid, "Label", nullptr, labelOpts);
      for (int i = 0; i < c.grids[g][1]; ++i, ++fields) textFields.push_back(new FXTextField(grid, kColumns, nullptr, 0, fieldOpts));
      for (int i = 0; i < c.grids[g][2]; ++i, ++spacers) new FXFrame(grid, LAYOUT_FILL_COLUMN | LAYOUT_FILL_ROW);
      if (g == 0)
        for (int i = 0; i < c.radios; ++i) new FXRadioButton(grid, FXString::null, nullptr, 0, LAYOUT_CENTER_Y);
    }
    // the rest of each kind beside the table
    for (; labels < c.labels; ++labels) new FXLabel(side, "Label", nullptr, LAYOUT_FILL_X);
    for (; fields < c.fields; ++fields) textFields.push_back(new FXTextField(side, kColumns, nullptr, 0, fieldOpts));
    for (; spacers < c.spacers; ++spacers) new FXFrame(side, LAYOUT_FILL_COLUMN);
    while (frames < c.frames) frame(side, LAYOUT_FILL_X, 0);

    table = new FXTable(box, nullptr, 0, LAYOUT_FILL_X);
    table->setDefColumnWidth(70);
    table->setRowHeaderWidth(70);
    table->setDefRowHeight(20);
    table->setColumnHeaderHeight(20);
    table->setVisibleRows(c.rows);
    table->setVisibleColumns(c.columns);
    table->setTableSize(c.rows, c.columns);
  }

  void create() override {
    FXMainWindow::create();
    // rows and headers a line of their font high, 20 px at the least, as the program's
    const FXint row = FXMAX(20, table->getFont()->getFontHeight() + table->getMarginTop() + table->getMarginBottom() + 1);
    table->setDefRowHeight(row);
    for (FXint r = 0; r < table->getNumRows(); ++r) table->setRowHeight(r, row);
    FXHeader* header = table->getColumnHeader();
    table->setColumnHeaderHeight(FXMAX(20, header->getFont()->getFontHeight() + header->getPadTop() +
                                                header->getPadBottom() + 2 * header->getBorderWidth()));
    // columns as wide as the program's longest header and cell texts, row
    // headers as wide as its longest level
    auto textWidth = [](FXFont* font, const char* text) { return font->getTextWidth(text, static_cast<FXint>(strlen(text))); };
    auto headerRoom = [](FXHeader* h) { return h->getPadLeft() + h->getPadRight() + 2 * h->getBorderWidth() + 2; };
    const FXint cellRoom = table->getMarginLeft() + table->getMarginRight() + 1;
    table->setColumnWidth(0, FXMAX(textWidth(table->getFont(), "-8.88E+888") + cellRoom,
                                   textWidth(header->getFont(), "Y plus =") + headerRoom(header)));
    for (FXint c = 1; c < table->getNumColumns(); ++c)
      table->setColumnWidth(c, FXMAX(textWidth(table->getFont(), "-8.88E+888") + cellRoom,
                                     textWidth(header->getFont(), "-8.88888E+888") + headerRoom(header)));
    FXHeader* rows = table->getRowHeader();
    table->setRowHeaderWidth(FXMAX(textWidth(rows->getFont(), "-8888888888"), textWidth(rows->getFont(), "Refinement")) +
                             headerRoom(rows));
    resize(FXMAX(500, getDefaultWidth()), FXMAX(570, getDefaultHeight()));
    show(PLACEMENT_SCREEN);
  }
};

}  // namespace bench
