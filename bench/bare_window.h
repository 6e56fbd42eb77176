// The yardstick for the benchmarks: a bare FOX main window sized like the
// program's (fields as wide as the program's at the toolkit's default font,
// table rows as high and columns as wide, the window at the larger of
// 500 x 570 and its content's size) with as many
// widgets of the same kinds (17 frames, 3 grids, 47 labels, 31 real-number
// fields, 8 spacers, 6 separators, 2 radio buttons, 2 buttons and an 8 x 4
// table), with nothing computed, bound or drawn of its own.
#pragma once

#include <cstring>
#include <fx.h>
#include <vector>

namespace bench {

using namespace FX;

class BareWindow : public FXMainWindow {
 protected:
  FXButton* button = nullptr;          // the first of the two buttons
  std::vector<FXTextField*> textFields;  // the 31 real-number fields
  FXTable* table = nullptr;              // 8 x 4

  BareWindow() {}  // for the class registry's factory of a subclass

 public:
  explicit BareWindow(FXApp* application)
      : FXMainWindow(application, "Bare FOX window", nullptr, nullptr, DECOR_ALL, 0, 0, 500, 570, 0, 0, 0, 0, 0, 0) {
    FXVerticalFrame* root = new FXVerticalFrame(this, LAYOUT_FILL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXHorizontalFrame* band = new FXHorizontalFrame(root, LAYOUT_FILL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXComposite* columns[2];
    for (auto& c : columns) c = new FXVerticalFrame(band, LAYOUT_FILL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXComposite* panels[6];
    for (int i = 0; i < 6; ++i) {
      panels[i] = new FXVerticalFrame(columns[i % 2], FRAME_SUNKEN | LAYOUT_FILL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
      new FXLabel(panels[i], "Heading", nullptr, LAYOUT_FILL_X);
      new FXHorizontalSeparator(panels[i], SEPARATOR_GROOVE | LAYOUT_FILL_X);
    }
    for (int i = 0; i < 2; ++i) new FXHorizontalFrame(panels[3 + i], LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    FXComposite* buttons = new FXHorizontalFrame(columns[0], LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    button = new FXButton(buttons, "Button", nullptr, nullptr, 0, FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0,
                          110, 25);
    new FXButton(buttons, "Another button", nullptr, nullptr, 0, FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0,
                 150, 25);
    FXComposite* bottom = new FXVerticalFrame(root, FRAME_SUNKEN | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXComposite* body = new FXHorizontalFrame(bottom, LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    FXComposite* side = new FXVerticalFrame(body, LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    FXComposite* box = new FXVerticalFrame(body, FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);

    constexpr FXint kColumns = 13;  // the program's fields at the default font, digits 8 px wide
    const FXuint labelOpts = JUSTIFY_RIGHT | LAYOUT_FILL_ROW | LAYOUT_CENTER_X | LAYOUT_CENTER_Y;
    const FXuint fieldOpts = TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_ROW | LAYOUT_CENTER_X |
                             LAYOUT_CENTER_Y;
    int labels = 6, fields = 0, spacers = 0;
    const int gridCells[3][3] = {{13, 7, 6}, {12, 6, 0}, {12, 11, 2}};  // labels, fields, spacers
    for (int g = 0; g < 3; ++g) {
      FXMatrix* grid = new FXMatrix(panels[g], 4 - g / 2, MATRIX_BY_COLUMNS | LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
      for (int i = 0; i < gridCells[g][0]; ++i, ++labels) new FXLabel(grid, "Label", nullptr, labelOpts);
      for (int i = 0; i < gridCells[g][1]; ++i, ++fields) textFields.push_back(new FXTextField(grid, kColumns, nullptr, 0, fieldOpts));
      for (int i = 0; i < gridCells[g][2]; ++i, ++spacers) new FXFrame(grid, LAYOUT_FILL_COLUMN | LAYOUT_FILL_ROW);
      if (g == 0) {
        new FXRadioButton(grid, FXString::null, nullptr, 0, LAYOUT_CENTER_Y);
        new FXRadioButton(grid, FXString::null, nullptr, 0, LAYOUT_CENTER_Y);
      }
    }
    for (; labels < 47; ++labels) new FXLabel(side, "Label", nullptr, LAYOUT_FILL_X);
    for (; fields < 31; ++fields) textFields.push_back(new FXTextField(side, kColumns, nullptr, 0, fieldOpts));
    for (; spacers < 8; ++spacers) new FXFrame(side, LAYOUT_FILL_COLUMN);

    table = new FXTable(box, nullptr, 0, LAYOUT_FILL_X);
    table->setDefColumnWidth(70);
    table->setRowHeaderWidth(70);
    table->setDefRowHeight(20);
    table->setColumnHeaderHeight(20);
    table->setVisibleRows(8);
    table->setVisibleColumns(4);
    table->setTableSize(8, 4);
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
    for (FXint c = 1; c < 4; ++c)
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
