// The floor of the click benchmark: the bare FOX window (bare_window.h) with
// its fields bound to numbers, and a button that changes every number and
// writes new texts into the table's cells and headers, as the program's
// Compute does. The fields show their numbers at the toolkit's own pace, as
// any FOX program's do. Once the window is up, the X windows of the button
// and of a field (typed into by the runner's --typed clicks) are printed.
#include <cstdio>
#include <vector>
#include <fx.h>

#include "bare_window.h"

using namespace FX;

class ClickedBare : public bench::BareWindow {
  FXDECLARE(ClickedBare)

 protected:
  ClickedBare() {}

 public:
  enum { ID_CHANGE = bench::BareWindow::ID_LAST, ID_LAST };

  explicit ClickedBare(FXApp* application)
      : bench::BareWindow(application), values(textFields.size()), targets(textFields.size()) {
    for (std::size_t i = 0; i < textFields.size(); ++i) {
      values[i] = 1.0 + static_cast<double>(i) / 7.0;
      targets[i].connect(values[i]);
      textFields[i]->setTarget(&targets[i]);
      textFields[i]->setSelector(FXDataTarget::ID_VALUE);
    }
    button->setTarget(this);
    button->setSelector(ID_CHANGE);
  }

  void create() override {
    bench::BareWindow::create();
    std::printf("%lu %lu\n", static_cast<unsigned long>(button->id()), static_cast<unsigned long>(textFields[3]->id()));
    std::fflush(stdout);
  }

  long onCmdChange(FXObject*, FXSelector, void*) {
    for (double& v : values) v = v * 1.0001 + 0.1;
    ++clicks;
    auto text = [&](FXint i) { return FXStringVal(values[static_cast<std::size_t>(i) % values.size()] + clicks, 3, FALSE); };
    const FXint columns = table->getNumColumns();
    for (FXint c = 1; c < columns; ++c) {
      table->setColumnText(c, text(c));
      table->setItemText(0, c, text(c + columns));
    }
    for (FXint r = 2; r < table->getNumRows(); ++r) {  // the level rows, below y1's and the ratios'
      table->setRowText(r, FXStringVal(clicks + r));
      for (FXint c = 0; c < columns; ++c) table->setItemText(r, c, text(r * columns + c));
    }
    return 1;
  }

 private:
  std::vector<double> values;  // one a field
  int clicks = 0;
  std::vector<FXDataTarget> targets;
};

FXDEFMAP(ClickedBare) ClickedBareMap[] = {
  FXMAPFUNC(SEL_COMMAND, ClickedBare::ID_CHANGE, ClickedBare::onCmdChange),
};

FXIMPLEMENT(ClickedBare, bench::BareWindow, ClickedBareMap, ARRAYNUMBER(ClickedBareMap))

int main(int argc, char* argv[]) {
  FXApp application("Bare", "FOX Bare");
  application.init(argc, argv);
  new ClickedBare(&application);
  application.create();
  return application.run();
}
