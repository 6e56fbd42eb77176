#include "morvane.h"

#include <cstring>

#include "compute/formula_inputs.h"
#include "compute/record_fields.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "text/field_input.h"
#include "text/report_text.h"
#include "field_note.h"
#include "fit_to_texts.h"
#include "focus_radio_button.h"
#include "fox_version.h"
#include "number_field.h"
#include "outlines.h"
#include "radio_label.h"
#include "refinement_table.h"
#include "report_dialog.h"
#include "setup_window.h"
#include "table_colours.h"
#include "wheel_scroll_window.h"
#include "widget_search.h"
#include "work_area.h"
#include "resources/icons/morvane_icon.h"

using namespace FX;

FXDEFMAP(Morvane) MorvaneMap[] = {
  FXMAPFUNC(SEL_COMMAND, Morvane::ID_COMPUTE, Morvane::onCmdCompute),
  FXMAPFUNC(SEL_COMMAND, Morvane::ID_OUTPUT, Morvane::onCmdOutput),
  FXMAPFUNC(SEL_COMMAND, Morvane::ID_ENTER, Morvane::onCmdEnter),
  FXMAPFUNC(SEL_COMMAND, Morvane::ID_SETUP, Morvane::onCmdSetup),
  FXMAPFUNC(SEL_UPDATE, 0, Morvane::onUpdate),
};

FXIMPLEMENT(Morvane, FXMainWindow, MorvaneMap, ARRAYNUMBER(MorvaneMap))

namespace {

constexpr FXint kWidth = 500;   // window, pixels, at the least: the content may ask for more
constexpr FXint kHeight = 570;
constexpr FXint kFieldColumns = 10;  // at the least: widened to the longest number in create()
constexpr FXuint kGroupOptions = LAYOUT_FILL;
constexpr FXuint kPanelOptions = FRAME_SUNKEN | LAYOUT_FILL;
constexpr FXuint kGridOptions = MATRIX_BY_COLUMNS | LAYOUT_FILL;
constexpr FXuint kButtonOptions = FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X | LAYOUT_CENTER_Y;
constexpr FXuint kColumnFieldOptions = FRAME_SUNKEN | FRAME_THICK | LAYOUT_CENTER_X | LAYOUT_CENTER_Y;

// The window's widget styles
void heading(FXComposite* p, const char* text, FXint pad = 2) {
  new FXLabel(p, text, nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, pad, pad, pad, pad);
}
void separator(FXComposite* p) {
  new FXHorizontalSeparator(p, SEPARATOR_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 1, 1, 0, 0);
}
void label(FXComposite* p, const char* text) {
  new FXLabel(p, text, nullptr,
              JUSTIFY_RIGHT | LAYOUT_FILL_ROW | LAYOUT_CENTER_X | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
}
// A value field: no justification given, so its text is centred. Return
// in it tells the window.
NumberField* field(FXComposite* p, FXDataTarget& target, FXuint opts = kColumnFieldOptions | LAYOUT_FILL_ROW) {
  auto* f = new NumberField(p, kFieldColumns, &target, FXDataTarget::ID_VALUE, opts, 0, 0, 0, 0, 2, 2, 2, 2);
  foxver::centreText(f);
  f->setEnterTarget(p->getShell(), Morvane::ID_ENTER);
  return f;
}
NumberField* columnField(FXComposite* p, FXDataTarget& target) { return field(p, target, kColumnFieldOptions); }
// A field of the inputs' column, as wide as the temperatures derived in it.
NumberField* inputField(FXComposite* p, FXDataTarget& target) {
  return field(p, target, kColumnFieldOptions | LAYOUT_FILL_ROW | LAYOUT_FILL_X);
}
void spacer(FXComposite* p) {
  new FXFrame(p, LAYOUT_FILL_COLUMN | LAYOUT_FILL_ROW, 0, 0, 0, 0, 2, 2, 2, 2);
}
FXRadioButton* radio(FXComposite* p, FXDataTarget& target, FXint option) {
  return new FocusRadioButton(p, &target, FXDataTarget::ID_OPTION + option, LAYOUT_CENTER_Y, 2, 2, 2, 2);
}
// A grid label that chooses the radio before it when clicked.
void radioLabel(FXComposite* p, const char* text, FXRadioButton* chooses) {
  new RadioLabel(p, text, chooses, JUSTIFY_RIGHT | LAYOUT_FILL_ROW | LAYOUT_CENTER_X | LAYOUT_CENTER_Y, 2, 2, 2, 2);
}
FXVerticalFrame* vframe(FXComposite* p, FXuint opts, FXint pad = 0) {
  return new FXVerticalFrame(p, opts, 0, 0, 0, 0, pad, pad, pad, pad, 4, 4);
}
FXHorizontalFrame* hframe(FXComposite* p, FXuint opts, FXint pad = 0) {
  return new FXHorizontalFrame(p, opts, 0, 0, 0, 0, pad, pad, pad, pad, 4, 4);
}
FXMatrix* grid(FXComposite* p, FXint columns) {
  return new FXMatrix(p, columns, kGridOptions, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
}

}  // namespace

Morvane::Morvane(FXApp* application)
    : FXMainWindow(application, "Morvane for CFD codes (KVOR)", nullptr, nullptr, DECOR_ALL, 0, 0, kWidth, kHeight,
                   0, 0, 0, 0, 0, 0) {
  new FXToolTip(getApp(), 0);
  setDefaults(flowCase);
  inflow = inflowFromSettings(getApp());
  computeReferenceValues();
  windowIcon = new FXICOIcon(getApp(), morvaneIconIco);
  setIcon(windowIcon);

  scroller = new WheelScrollWindow(this, LAYOUT_FILL);
  FXVerticalFrame* rootFrame = vframe(scroller, kGroupOptions);
  FXHorizontalFrame* topBand = hframe(rootFrame, kGroupOptions);
  FXVerticalFrame* leftColumn = vframe(topBand, kGroupOptions);

  FXVerticalFrame* inputPanel = vframe(leftColumn, kPanelOptions);
  heading(inputPanel, "INPUT VALUES");
  separator(inputPanel);
  FXMatrix* inputGrid = grid(inputPanel, 4);
  spacer(inputGrid);                   label(inputGrid, "Mach number");     machField = inputField(inputGrid, bind(flowCase.mach)); spacer(inputGrid);
  FXDataTarget& tempGiven = bind(flowCase.tempGiven);  // the "To" / "T ref" pair
  FXRadioButton* to = radio(inputGrid, tempGiven, 0);
                                       radioLabel(inputGrid, "To", to);     inputField(inputGrid, bind(flowCase.tTotal));   label(inputGrid, "grad K");
  FXRadioButton* tRef = radio(inputGrid, tempGiven, 1);
                                       radioLabel(inputGrid, "T ref", tRef); inputField(inputGrid, bind(flowCase.tRef));    label(inputGrid, "grad K");
  spacer(inputGrid);                   label(inputGrid, "Re number");       inputField(inputGrid, bind(flowCase.reynolds)); spacer(inputGrid);
  spacer(inputGrid);                   label(inputGrid, "L ref");           inputField(inputGrid, bind(flowCase.lRef));     label(inputGrid, "m");
  spacer(inputGrid);                   label(inputGrid, "S ref");           inputField(inputGrid, bind(flowCase.sRef));     label(inputGrid, "m*m");
  spacer(inputGrid);                   label(inputGrid, "Angle of attack"); inputField(inputGrid, bind(flowCase.alphaDeg)); label(inputGrid, "grad");

  FXHorizontalFrame* buttonBar = hframe(leftColumn, LAYOUT_FILL_X);
  // "&": Alt+C and Alt+O, the letters underlined; the "&" is not shown
  computeButton = new FXButton(buttonBar, "&Compute", nullptr, this, ID_COMPUTE, kButtonOptions,
                               0, 0, 110, 25, 2, 2, 2, 2);
  computeButton->setTipText(tr("Recalculation"));
  outputButton = new FXButton(buttonBar, "&Output to file: Morvane.out", nullptr, this, ID_OUTPUT, kButtonOptions,
                              0, 0, 150, 25, 2, 2, 2, 2);
  setupButton = new FXButton(buttonBar, "&Set-up values...", nullptr, this, ID_SETUP, kButtonOptions,
                             0, 0, 110, 25, 2, 2, 2, 2);

  FXVerticalFrame* blInputPanel = vframe(leftColumn, kPanelOptions);
  FXVerticalFrame* blHeadingBox = vframe(blInputPanel, kGroupOptions);
  heading(blHeadingBox, "Data for BL estimation");
  separator(blHeadingBox);
  FXMatrix* blInputGrid = grid(blInputPanel, 4);
  label(blInputGrid, "X/L ref="); field(blInputGrid, bind(flowCase.xOverLRef));   label(blInputGrid, "Yplus="); field(blInputGrid, bind(flowCase.yPlus));
  label(blInputGrid, "k =");      field(blInputGrid, bind(flowCase.growthRatio)); label(blInputGrid, "y1 =");   field(blInputGrid, bind(flowCase.y1));
  label(blInputGrid, "n =");      NumberField* cells = field(blInputGrid, bind(flowCase.cellCount));
                                                                         label(blInputGrid, "y =");    field(blInputGrid, bind(flowCase.stackHeight));
  cells->setCountRange(kLeastCellCount, kMostCellCount);

  FXVerticalFrame* rightColumn = vframe(topBand, kGroupOptions);
  FXVerticalFrame* outputPanel = vframe(rightColumn, kPanelOptions);
  heading(outputPanel, "OUTPUT VALUES");
  separator(outputPanel);
  FXMatrix* outputGrid = grid(outputPanel, 3);
  label(outputGrid, "U=");             field(outputGrid, bind(flowCase.uRef));        label(outputGrid, "m/sec");
  label(outputGrid, "Ux,(Uy or Uz)="); field(outputGrid, bind(flowCase.ux));          field(outputGrid, bind(flowCase.uy));
  label(outputGrid, "Mu=");            field(outputGrid, bind(flowCase.mu));          label(outputGrid, "Pa*sec");
  label(outputGrid, "Nu=");            field(outputGrid, bind(flowCase.nu));          label(outputGrid, "(m*m)/sec");
  label(outputGrid, "Rho=");           field(outputGrid, bind(flowCase.rho));         label(outputGrid, "kg/(m*m*m)");
  label(outputGrid, "P=");             field(outputGrid, bind(flowCase.pressure));    label(outputGrid, "Pa(N/(m*m))");
  label(outputGrid, "0.5*Rho*U*U=");   field(outputGrid, bind(flowCase.dynPressure)); label(outputGrid, "kg/(m*sec*sec)");
  label(outputGrid, "S*0.5*Rho*U*U="); field(outputGrid, bind(flowCase.refForce));    label(outputGrid, "kg*m/(sec*sec)");
  spacer(outputGrid);                  label(outputGrid, "X");               label(outputGrid, "Y or Z");
  label(outputGrid, "Lift direction"); field(outputGrid, bind(flowCase.liftDirX));    field(outputGrid, bind(flowCase.liftDirY));
  label(outputGrid, "Drag direction"); field(outputGrid, bind(flowCase.dragDirX));    field(outputGrid, bind(flowCase.dragDirY));

  FXVerticalFrame* platePanel = vframe(rightColumn, kPanelOptions);
  heading(platePanel, "BL plate (X/Lref) estimation");
  separator(platePanel);
  FXHorizontalFrame* thicknessRow = hframe(platePanel, kGroupOptions, 4);
  label(thicknessRow, "Dstar=");
  field(thicknessRow, bind(flowCase.dispThickness));
  label(thicknessRow, "D =");
  field(thicknessRow, bind(flowCase.blThickness));
  FXHorizontalFrame* skinFrictionRow = hframe(platePanel, kGroupOptions, 4);
  label(skinFrictionRow, "Cf turb plate (x/Lref) =");
  field(skinFrictionRow, bind(flowCase.cfTurb));

  FXVerticalFrame* nodeBand = vframe(rootFrame, FRAME_SUNKEN | LAYOUT_FILL_X);
  FXVerticalFrame* nodeHeadingBox = vframe(nodeBand, LAYOUT_FILL_X);
  heading(nodeHeadingBox, "Data for BL node distribution", 0);
  separator(nodeHeadingBox);
  FXHorizontalFrame* nodeBody = hframe(nodeBand, kGroupOptions, 4);
  FXVerticalFrame* meshInputColumn = vframe(nodeBody, LAYOUT_FILL_Y, 4);
  heading(meshInputColumn, "The size of the initial cell");
  columnField(meshInputColumn, bind(flowCase.initialCellSize));
  separator(meshInputColumn);
  heading(meshInputColumn, "Max refinement");
  columnField(meshInputColumn, bind(flowCase.maxRefinement))->setCountRange(kLeastMaxRefinement, kMostMaxRefinement);
  FXVerticalFrame* tableBox = vframe(nodeBody, FRAME_THICK | LAYOUT_FILL_X);

  refinementTable = new RefinementTable(tableBox, this, ID_TABLE, LAYOUT_FILL_X, 2, 2, 2, 2);
  setUpRefinementTable(refinementTable);

  fillRefinementTable();
  computedFor = flowCase;
  keepOutlinesVisible(this);
  giveFieldsTheirRoles();
}

Morvane::~Morvane() {
  delete windowIcon;  // a window does not own its icon; this one is ours
  delete resultsNote;
  delete setupWindow;
}

void Morvane::create() {
  FXMainWindow::create();  // the fonts exist from here on
  forceRefresh();          // every field its record's text, to be fitted to
  fitFieldsToTheirValues(this);
  fitTableToItsTexts(refinementTable);
  placeInWorkArea(this, scroller, kWidth, kHeight);
  show(PLACEMENT_DEFAULT);  // where placeInWorkArea put it
  machField->forceRefresh();  // its text from the record: a field with the keyboard is left alone
  machField->setFocus();      // typing starts in the first input, replacing its text
  machField->selectAll();
}

void Morvane::computeReferenceValues() { ::computeReferenceValues(flowCase); }

void Morvane::fillRefinementTable() {
  writeRefinementTable(refinementTable, computeRefinementLevels(flowCase));
}

long Morvane::onCmdCompute(FXObject*, FXSelector, void*) {
  compute();
  return 1;
}

// One Compute; false where a field refuses it.
bool Morvane::compute() {
  if (refusedField(kNotComputed) || refusedDerivedTemperature()) return false;
  computeReferenceValues();  // the table rests on the y1 just computed
  fillRefinementTable();
  computedFor = flowCase;
  showResultsState();
  // Every result in one frame: each bound field takes its value now (the
  // toolkit would update one widget per idle turn), then the window paints.
  forceRefresh();
  // a field that keeps the keyboard (Return, Alt+C) has its text selected: what is typed next replaces it
  if (auto* typing = dynamic_cast<FXTextField*>(getApp()->getFocusWindow())) typing->selectAll();
  getApp()->repaint();
  getApp()->flush();  // the drawing on its way to the X server now, not when the event loop idles
  tellOddResults();
  computedInflow = inflow;
  keepInflowInSettings(getApp(), inflow);
  if (setupWindow) showSetupValues();
  return true;
}

// The set-up window, made when first opened: a window never opened costs
// nothing at start or at a Compute.
long Morvane::onCmdSetup(FXObject*, FXSelector, void*) {
  if (!setupWindow) {
    setupWindow = new SetupWindow(this, inflow, this, ID_COMPUTE);
    setupWindow->create();
    showSetupValues();
  }
  setupWindow->showBesideOwner();
  return 1;
}

// The set-up values of the last Compute, with the inputs it read.
void Morvane::showSetupValues() {
  setupWindow->showValues(computeSetupValues(computedFor, computedInflow), computedInflow);
  setupWindow->showCurrent(setupValuesCurrent());
}

// Results that are not numbers, or zeros from an underflow, told beside
// Compute at once, as Output's question names them; the note goes with
// the next edit or Compute.
void Morvane::tellOddResults() {
  const std::string odd = oddValuesText(nonNumbersIn(flowCase, levelRows(flowCase, refinementTable)),
                                        underflowsIn(flowCase));
  if (odd.empty()) {
    if (resultsNote) resultsNote->hideNote();
    return;
  }
  if (!resultsNote) resultsNote = new FieldNote(this);
  resultsNote->showBeside(computeButton, ("Computed, but the results hold " + odd + ".").c_str());
}

long Morvane::onCmdOutput(FXObject*, FXSelector, void*) {
  if (refusedField(kNotSaved)) return 1;
  if (const std::vector<std::string> stale = outOfDateIn(flowCase, computedFor); !stale.empty()) {
    switch (askAboutOutOfDateResults(this, stale)) {
      case OutOfDateAnswer::ComputeAndSave:
        if (!compute()) return 1;
        break;
      case OutOfDateAnswer::SaveAsShown: break;
      case OutOfDateAnswer::Cancel: return 1;
    }
  }
  saveReportAs(this, flowCase, refinementTable);
  return 1;
}

// Return in an input computes, as in a calculator; in a result field it has
// only stored the value, which a Compute would replace.
long Morvane::onCmdEnter(FXObject* sender, FXSelector, void*) {
  auto* binding = dynamic_cast<FXDataTarget*>(static_cast<FXWindow*>(sender)->getTarget());
  if (binding && readByCompute(flowCase, binding->getData())) onCmdCompute(this, FXSEL(SEL_COMMAND, ID_COMPUTE), nullptr);
  return 1;
}


// Every value the window shows, bit for bit, which temperature is given among them.
bool Morvane::sameShown(const FlowCase& a, const FlowCase& b) const {
  for (const FXDataTarget& binding : bindings) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(binding.getData()) -
                                             reinterpret_cast<const char*>(&flowCase));
    const std::size_t size = binding.getType() == FXDataTarget::DT_INT ? sizeof(int) : sizeof(double);
    if (std::memcmp(reinterpret_cast<const char*>(&a) + at, reinterpret_cast<const char*>(&b) + at, size) != 0)
      return false;
  }
  return true;
}

// The set-up window's values rest on the free stream's results, y1 and the
// temperature derived: current while none of these is out of date.
bool Morvane::setupValuesCurrent() const {
  double FlowCase::*const derived = flowCase.tempGiven == 1 ? &FlowCase::tTotal : &FlowCase::tRef;
  for (double FlowCase::*base : {&FlowCase::y1, &FlowCase::dynPressure, derived})
    if (outOfDate(flowCase, computedFor, &(flowCase.*base)) ||
        std::memcmp(&(flowCase.*base), &(computedFor.*base), sizeof(double)) != 0)  // typed by hand
      return false;
  return true;
}

long Morvane::onUpdate(FXObject* sender, FXSelector sel, void* ptr) {
  FXMainWindow::onUpdate(sender, sel, ptr);
  if (valueRefused && !sameComputeInputs(flowCase, refusedFor)) {  // another input mended, maybe
    valueRefused->takeBackValueRefusal();
    valueRefused = nullptr;
  }
  showResultsState();
  return 1;
}

namespace {

// Every number field under root, its binding's record field and the field.
template <typename Visit>
void forEachNumberField(FXWindow* root, Visit visit) {
  forEachWidget(root, [&visit](FXWindow* w) {
    if (auto* field = dynamic_cast<NumberField*>(w))
      if (auto* binding = dynamic_cast<FXDataTarget*>(field->getTarget())) visit(field, binding->getData());
  });
}

}  // namespace

// Each field knows what its record field is; a double input takes the
// numbers of its physical domain only.
void Morvane::giveFieldsTheirRoles() {
  forEachNumberField(this, [this](NumberField* field, const void* value) {
    for (const RecordField<double>& d : kDoubleFields)
      if (value == &(flowCase.*d.member)) field->setRole(d.role, d.domain);
    for (const RecordField<int>& i : kIntFields)
      if (value == &(flowCase.*i.member)) field->setRole(i.role, {});
  });
}

// The first field whose text reads as no number, the set-up window's after
// the main window's: given the keyboard, with its note after what was not
// done, and a beep.
bool Morvane::refusedField(const char* notDone) {
  NumberField* refused = nullptr;
  forEachNumberField(this, [&refused](NumberField* field, const void*) {
    if (!refused && !field->refused().empty()) refused = field;
  });
  if (setupWindow)
    for (NumberField* field : setupWindow->inputFields())
      if (!refused && !field->refused().empty()) refused = field;
  if (refused && setupWindow && refused->getShell() == setupWindow) {  // its window forward, with the keyboard
    setupWindow->showBesideOwner();
    setupWindow->setFocus();
  }
  if (!refused) return false;
  getApp()->beep();
  refused->showRefusal(notDone);
  return true;
}

// Where the temperature a Compute would derive is outside its domain (Mach
// 1e200 gives T0 = inf K), the input to mend refuses the Compute as a
// refused text does, with a beep: nothing out of its domain is written into
// an input.
bool Morvane::refusedDerivedTemperature() {
  const DerivedTemperature derived = derivedTemperature(flowCase);
  if (!derived.outside) return false;
  forEachNumberField(this, [this, &derived](NumberField* field, const void* value) {
    if (value == &(flowCase.*derived.outside)) valueRefused = field;
  });
  if (!valueRefused) return false;
  refusedFor = flowCase;
  valueRefused->refuseValue(derivedTemperatureNote(valueRefused->getText().text(), derived.total, derived.value));
  getApp()->beep();
  valueRefused->showRefusal(kNotComputed);
  return true;
}

// Each result from other inputs than those shown is drawn in a faded text,
// still legible, exactly those that rest on an edited input or on a result
// typed by hand (compute/formula_inputs.h); a Compute makes them current
// again. Looked at only when a value shown changed; only a field whose
// state changes repaints.
void Morvane::showResultsState() {
  if (setupWindow) setupWindow->showCurrent(setupValuesCurrent());
  if (shownOnce && sameShown(flowCase, shownFor)) return;
  shownOnce = true;
  shownFor = flowCase;
  bool anyFaded = false;
  forEachNumberField(this, [this, &anyFaded](NumberField* field, const void* value) {
    const FXColor text = getApp()->getForeColor(), back = field->getBackColor();
    const bool faded = outOfDate(flowCase, computedFor, value);
    anyFaded = anyFaded || faded;
    field->setTextColor(faded ? fadedText(text, &back, 1) : text);
  });
  const bool tableCurrent = !tableOutOfDate(flowCase, computedFor);
  showRefinementTableCurrent(refinementTable, tableCurrent);
  if ((anyFaded || !tableCurrent) && resultsNote) resultsNote->hideNote();
}
