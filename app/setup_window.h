// The set-up values window: the rest of a flow solver's set-up from the
// last Compute (text/setup_lines.h lists what it shows), beside the main
// window and updated by every Compute. Its two inputs, the turbulence
// intensity and the eddy-viscosity ratio, read as every number field reads
// and compute on Return; a value from other inputs than those shown is drawn
// faded, as the main window's results are. Each value's text can be
// selected and copied; "Copy for input file" copies them all, one
// "name = value unit" a line in the C locale's number form. Escape or
// "Close" hides it; it goes with the main window.
#pragma once

#include <fx.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "compute/setup_values.h"
#include "text/field_input.h"
#include "text/setup_lines.h"

class NumberField;

class SetupWindow : public FX::FXDialogBox {
  FXDECLARE(SetupWindow)

 protected:
  SetupWindow() {}

 private:
  SetupWindow(const SetupWindow&) = delete;
  SetupWindow& operator=(const SetupWindow&) = delete;

  TurbulenceInflow* inflow = nullptr;            // the main window's, which the two inputs edit
  std::deque<FX::FXDataTarget> bindings;         // the two inputs' bindings; never move
  std::vector<std::pair<const SetupLine*, FX::FXTextField*>> values;  // each value's line and field
  std::vector<NumberField*> inputs;              // the two inputs
  SetupValues shownValues{};                     // as the last Compute gave them
  TurbulenceInflow shownInflow{};                // ... with these inputs
  NumberLocale locale;                           // the user's way of writing numbers
  std::string copied;                            // what "Copy for input file" put on the clipboard
  int shownAsCurrent = -1;                       // drawn as current (1) or out of date (0)

 public:
  enum {
    ID_COPY = FX::FXDialogBox::ID_LAST,  // "Copy for input file"
    ID_LAST
  };

  // inflow: the two inputs, kept by the owner; Return in one sends
  // (SEL_COMMAND, computeMessage) to computeTarget.
  SetupWindow(FX::FXWindow* owner, TurbulenceInflow& inflow, FX::FXObject* computeTarget,
              FX::FXSelector computeMessage);

  // The values of the last Compute, computed with these inputs.
  void showValues(const SetupValues& computed, const TurbulenceInflow& with);
  // Drawn as current where the main window's results are and the two
  // inputs are those the values were computed with.
  void showCurrent(bool resultsCurrent);
  // Shown beside its owner, on the side with room, once; then where the user left it.
  void showBesideOwner();
  // The two inputs, to be refused as any field is.
  const std::vector<NumberField*>& inputFields() const { return inputs; }
  const std::string& copiedText() const { return copied; }

  long onCmdCopy(FX::FXObject*, FX::FXSelector, void*);
  long onClipboardRequest(FX::FXObject*, FX::FXSelector, void*);
};

// The two inputs as the toolkit's settings keep them from one start of the
// program to the next; a value out of its domain there gives the default.
TurbulenceInflow inflowFromSettings(FX::FXApp* app);
void keepInflowInSettings(FX::FXApp* app, const TurbulenceInflow& inflow);
