// Counts the widgets of the program's window by kind and prints them as
// bench/widget_counts.h reads them: what the bare window is built with.
// Needs an X display.
#include <fx.h>

#include <cstdio>

#include "app/morvane.h"
#include "app/widget_search.h"
#include "widget_counts.h"

using namespace FX;

int main(int argc, char* argv[]) {
  FXApp application("Morvane", "FOX Morvane");
  application.init(argc, argv);
  auto* window = new Morvane(&application);
  application.create();
  bench::WidgetCounts c;
  bool known = true;
  forEachWidget(window, [&](FXWindow* w) {
    if (auto* table = dynamic_cast<FXTable*>(w)) {
      c.rows = table->getNumRows();
      c.columns = table->getNumColumns();
      return false;  // its headers and scroll bars are the table's own
    }
    if (dynamic_cast<FXScrollBar*>(w) || dynamic_cast<FXScrollCorner*>(w)) return false;  // the scroll window's
    if (dynamic_cast<FXScrollWindow*>(w)) return true;  // the program's own, beyond the bare window
    if (dynamic_cast<FXMatrix*>(w)) {
      std::array<int, 4> g{};
      g[3] = static_cast<FXMatrix*>(w)->getNumColumns();
      for (FXWindow* cell = w->getFirst(); cell; cell = cell->getNext()) {
        const bool label = dynamic_cast<FXLabel*>(cell) && !dynamic_cast<FXButton*>(cell) &&
                           !dynamic_cast<FXRadioButton*>(cell);
        g[0] += label;
        g[1] += dynamic_cast<FXTextField*>(cell) != nullptr;
        g[2] += cell->getMetaClass() == FXMETACLASS(FXFrame);
      }
      c.grids.push_back(g);
    } else if (dynamic_cast<FXRadioButton*>(w)) ++c.radios;
    else if (dynamic_cast<FXButton*>(w)) ++c.buttons;
    else if (dynamic_cast<FXLabel*>(w)) ++c.labels;
    else if (dynamic_cast<FXTextField*>(w)) ++c.fields;
    else if (dynamic_cast<FXSeparator*>(w)) ++c.separators;
    else if (dynamic_cast<FXPacker*>(w)) ++c.frames;
    else if (w->getMetaClass() == FXMETACLASS(FXFrame)) ++c.spacers;
    else {
      std::fprintf(stderr, "widget_counts: a %s, of no kind the bare window has\n", w->getClassName());
      known = false;
    }
    return true;
  });
  std::printf("%s\n", c.words().c_str());
  return known ? 0 : 1;
}
