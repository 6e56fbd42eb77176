// The program's window for the click benchmark, built by the program's own
// code. Each Compute first moves every input between two values, as a user
// who edited them all would, so that every field shows a new number
// after the click (and the table new rows); with --typed the inputs are left
// as the user typed them (the runner types a Reynolds number before each
// click). Once the window is up, the X windows of the Compute button and of
// the Reynolds number's field are printed for the runner.
#include <cstdio>
#include <cstring>
#include <fx.h>

#include "app/morvane.h"
#include "app/widget_search.h"

class ClickedMorvane : public Morvane {
  FXDECLARE(ClickedMorvane)

 protected:
  ClickedMorvane() {}

 public:
  ClickedMorvane(FX::FXApp* application, bool typedByUser) : Morvane(application), typed(typedByUser) {}

  void create() override {
    Morvane::create();
    unsigned long reynolds = 0;
    forEachWidget(this, [&](FX::FXWindow* w) {
      auto* binding = dynamic_cast<FX::FXDataTarget*>(w->getTarget());
      if (binding && binding->getData() == &flowCase.reynolds) reynolds = static_cast<unsigned long>(w->id());
    });
    std::printf("%lu %lu\n", static_cast<unsigned long>(computeButton->id()), reynolds);
    std::fflush(stdout);
  }

  long onCmdCompute(FX::FXObject* sender, FX::FXSelector sel, void* ptr) {
    if (typed) return Morvane::onCmdCompute(sender, sel, ptr);
    struct Toggle {
      double FlowCase::*field;
      double a, b;
    };
    static const Toggle kInputs[] = {
        {&FlowCase::mach, 0.8, 0.7},      {&FlowCase::tRef, 293, 280},       {&FlowCase::reynolds, 5e6, 6e6},
        {&FlowCase::alphaDeg, 0, 2},      {&FlowCase::lRef, 1, 1.1},         {&FlowCase::sRef, 1, 1.2},
        {&FlowCase::xOverLRef, 1, 0.9},   {&FlowCase::yPlus, 1, 1.5},        {&FlowCase::growthRatio, 1.2, 1.25},
        {&FlowCase::initialCellSize, 5, 4},
    };
    for (const Toggle& t : kInputs) flowCase.*t.field = flowCase.*t.field == t.a ? t.b : t.a;
    flowCase.cellCount = flowCase.cellCount == 10 ? 11 : 10;
    flowCase.maxRefinement = flowCase.maxRefinement == 10 ? 9 : 10;
    return Morvane::onCmdCompute(sender, sel, ptr);
  }

 private:
  bool typed = false;
};

FXDEFMAP(ClickedMorvane) ClickedMorvaneMap[] = {
  FXMAPFUNC(FX::SEL_COMMAND, Morvane::ID_COMPUTE, ClickedMorvane::onCmdCompute),
};

FXIMPLEMENT(ClickedMorvane, Morvane, ClickedMorvaneMap, ARRAYNUMBER(ClickedMorvaneMap))

int main(int argc, char* argv[]) {
  FX::FXApp application("Morvane", "FOX Morvane");
  application.init(argc, argv);
  new ClickedMorvane(&application, argc > 1 && std::strcmp(argv[argc - 1], "--typed") == 0);
  application.create();
  return application.run();
}
