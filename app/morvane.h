// The main window: free-stream inputs and results, the boundary-layer
// estimate, the refinement table and the commands. Each result from other
// inputs than those shown (an input it rests on edited, a result it rests on
// typed by hand) is drawn faded until the next Compute; Return in an input
// computes. Compute and Output do nothing but
// show why while a field's text reads as no number.
#pragma once

#include <fx.h>

#include <deque>

#include "compute/flow_case.h"
#include "compute/setup_values.h"

class FieldNote;
class NumberField;
class SetupWindow;

class Morvane : public FX::FXMainWindow {
  FXDECLARE(Morvane)

 protected:
  FX::FXButton* computeButton = nullptr;            // "Compute"
  FX::FXButton* outputButton = nullptr;             // "Output to file: Morvane.out"
  FX::FXButton* setupButton = nullptr;              // "Set-up values...": the set-up window
  SetupWindow* setupWindow = nullptr;               // made when first opened; owned
  FX::FXScrollWindow* scroller = nullptr;           // all of it, scrolled on a screen too small
  FX::FXTable* refinementTable = nullptr;           // y1, the ratios and the levels (tableShape)
  FX::FXTextField* machField = nullptr;             // "Mach number": has the keyboard at start
  FX::FXIcon* windowIcon = nullptr;                 // title-bar icon, owned
  FieldNote* resultsNote = nullptr;                 // beside Compute: the results that are not numbers; owned

  FlowCase flowCase{};                              // the one flow case; never moves
  std::deque<FX::FXDataTarget> bindings;            // one per record field shown, made by bind(); never move
  FlowCase computedFor{};                           // the record as the last Compute left it
  FlowCase shownFor{};                              // the record the results' colours were last drawn for
  bool shownOnce = false;                           // ... once at least
  TurbulenceInflow inflow{};                        // the set-up window's two inputs, kept in the settings
  TurbulenceInflow computedInflow{};                // ... as the last Compute read them
  NumberField* valueRefused = nullptr;              // an input a Compute refused for the temperature it gives,
  FlowCase refusedFor{};                            // ... while the inputs are these

  Morvane() {}  // for the class registry's factory only: no widgets, no defaults

 private:
  Morvane(const Morvane&) = delete;
  Morvane& operator=(const Morvane&) = delete;

  // A binding of the record field value (a double or an int), for the widget laid out with it.
  template <typename Value>
  FX::FXDataTarget& bind(Value& value) {
    bindings.emplace_back();
    bindings.back().connect(value);
    return bindings.back();
  }
  bool sameShown(const FlowCase& a, const FlowCase& b) const;
  bool compute();
  bool refusedDerivedTemperature();
  void computeReferenceValues();
  void fillRefinementTable();
  bool setupValuesCurrent() const;
  bool refusedField(const char* notDone);
  void giveFieldsTheirRoles();
  void showResultsState();
  void tellOddResults();
  void showSetupValues();

 public:
  enum {
    ID_TABLE = FX::FXMainWindow::ID_LAST,  // the refinement table's notifications
    ID_COMPUTE,                            // "Compute"
    ID_OUTPUT,                             // "Output to file: Morvane.out"
    ID_ENTER,                              // Return in a number field
    ID_SETUP,                              // "Set-up values..."
    ID_LAST
  };

  // What a refused field's note says first, after Compute or Output.
  static constexpr const char* kNotComputed = "Not computed: ";
  static constexpr const char* kNotSaved = "Not saved: ";

  explicit Morvane(FX::FXApp* application);
  ~Morvane() override;
  void create() override;

  long onCmdCompute(FX::FXObject*, FX::FXSelector, void*);
  long onCmdOutput(FX::FXObject*, FX::FXSelector, void*);
  long onCmdEnter(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSetup(FX::FXObject*, FX::FXSelector, void*);
  long onUpdate(FX::FXObject*, FX::FXSelector, void*);
};
