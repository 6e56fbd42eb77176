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

#include "compute/record_fields.h"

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
    // every input of the record's tables between its default and a tenth
    // more (one more for a count); which temperature is given stays
    auto moved = [](double initial) { return initial == 0 ? 1.0 : initial * 1.1; };
    for (const RecordField<double>& d : kDoubleFields)
      if (typedInput(d.role))
        flowCase.*d.member = flowCase.*d.member == d.initial ? moved(d.initial) : d.initial;
    for (const RecordField<int>& n : kIntFields)
      if (n.role == FieldRole::Input && n.member != &FlowCase::tempGiven)
        flowCase.*n.member = flowCase.*n.member == n.initial ? n.initial + 1 : n.initial;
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
