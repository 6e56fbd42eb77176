/*
 * Lays out a dialog from the set-up groups, binding its input fields straight to the owner's
 * inflow and filling its read-only fields from computed results. showValues stores a result
 * together with the inputs it came from; showCurrent compares those stored inputs with the owner's
 * live ones to choose normal or faded text. Copying also uses the stored pair, so the copied
 * inputs match the copied values even after an edit. Two functions at the end carry the inputs
 * between runs through the application's settings.
 */
#include "setup_window.h"

#include <cmath>
#include <cstdlib>

#include "number_field.h"
#include "table_colours.h"
#include "user_locale.h"
#include "text/number_text.h"

using namespace FX;

FXDEFMAP(SetupWindow) SetupWindowMap[] = {
  FXMAPFUNC(SEL_COMMAND, SetupWindow::ID_COPY, SetupWindow::onCmdCopy),
  FXMAPFUNC(SEL_CLIPBOARD_REQUEST, 0, SetupWindow::onClipboardRequest),
};

FXIMPLEMENT(SetupWindow, FXDialogBox, SetupWindowMap, ARRAYNUMBER(SetupWindowMap))

namespace {

constexpr FXint kValueColumns = 12;  // "-1.23457E-05", the six digits of a result
constexpr FXint kGap = 8;            // pixels between the main window and this one
constexpr FXuint kGridOptions = MATRIX_BY_COLUMNS | LAYOUT_FILL_X;
constexpr FXuint kFieldOptions = FRAME_SUNKEN | FRAME_THICK | JUSTIFY_RIGHT | LAYOUT_FILL_X | LAYOUT_CENTER_Y;

void label(FXComposite* p, const char* text, FXuint justify = JUSTIFY_RIGHT) {
  new FXLabel(p, text, nullptr, justify | LAYOUT_FILL_X | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
}
// A group's heading: a row of the grid of its own, the rule under it across
// the row's three cells.
void heading(FXComposite* p, const char* text) {
  new FXLabel(p, text, nullptr, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_BOTTOM, 0, 0, 0, 0, 2, 2, 8, 2);
  new FXFrame(p, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXFrame(p, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

SetupWindow::SetupWindow(FXWindow* mainWindow, TurbulenceInflow& inflowOfOwner, FXObject* computeTarget,
                         FXSelector computeMessage)
    : FXDialogBox(mainWindow, "Set-up values", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4),
      inflow(&inflowOfOwner),
      locale(userNumberLocale()) {
  // the free stream on the left; the station and the turbulence inflow on the right
  FXHorizontalFrame* columns = new FXHorizontalFrame(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0);
  FXMatrix* left = new FXMatrix(columns, 3, kGridOptions | LAYOUT_TOP, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2);
  new FXVerticalSeparator(columns, SEPARATOR_GROOVE | LAYOUT_FILL_Y);
  FXMatrix* right = new FXMatrix(columns, 3, kGridOptions | LAYOUT_TOP, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2);
  for (const SetupGroup& group : setupGroups()) {
    // Compared by address, so setupGroups() must return the same container at each call. The first
    // group goes left, the others right.
    FXMatrix* grid = &group == &setupGroups().front() ? left : right;
    heading(grid, group.heading);
    for (const SetupLine& line : group.lines) {
      // Each line must add exactly three children (label, field, unit): the matrix fills its cells
      // in creation order, so one more or fewer would shift everything after it.
      label(grid, line.label);
      if (line.input) {  // one of the two inputs, bound to the owner's inflow
        // The field keeps a pointer to this binding. Growing a deque at its end leaves earlier
        // elements where they are; a vector could move them and leave those pointers dangling.
        bindings.emplace_back();
        bindings.back().connect(inflow->*line.input);
        auto* field = new NumberField(grid, kValueColumns, &bindings.back(), FXDataTarget::ID_VALUE, kFieldOptions,
                                      0, 0, 0, 0, 2, 2, 2, 2);
        field->setRole(FieldRole::Input, Domain{0.0, line.unit});
        field->setEnterTarget(computeTarget, computeMessage);
        inputs.push_back(field);
      } else {
        auto* field = new FXTextField(grid, kValueColumns, nullptr, 0, kFieldOptions | TEXTFIELD_READONLY, 0, 0, 0, 0,
                                      2, 2, 2, 2);
        // Keeps the line's address, so the set-up lines must outlive this window.
        values.emplace_back(&line, field);
      }
      label(grid, line.unit, JUSTIFY_LEFT);
    }
  }
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_FILL_X);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 4, 0);
  new FXButton(buttons, "C&opy for input file", nullptr, this, ID_COPY, FRAME_RAISED | FRAME_THICK | LAYOUT_LEFT);
  // FXDialogBox handles ID_CANCEL itself by hiding the window, so the fields and stored values
  // survive until it is shown again.
  new FXButton(buttons, "&Close", nullptr, this, ID_CANCEL, FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT);
}

void SetupWindow::showValues(const SetupValues& computed, const TurbulenceInflow& with) {
  shownValues = computed;
  shownInflow = with;
  for (const auto& [line, field] : values) {
    const FXString text = inUsersForm(numberText(computed.*line->value, NumberField::kPrecision, NumberForm::General),
                                      locale).c_str();
    if (field->getText() != text) field->setText(text);
  }
  // Matches neither 0 nor 1, so the next showCurrent sets the colours again instead of returning
  // early.
  shownAsCurrent = -1;
}

void SetupWindow::showCurrent(bool resultsCurrent) {
  // Exact comparison suits copied doubles: an input changed from 5 to 6 and back to 5 counts as
  // current again, provided resultsCurrent holds.
  const int current = resultsCurrent && inflow->intensity == shownInflow.intensity &&
                      inflow->viscosityRatio == shownInflow.viscosityRatio;
  if (current == shownAsCurrent) return;
  shownAsCurrent = current;
  for (const auto& [line, field] : values) {
    const FXColor text = getApp()->getForeColor(), back = field->getBackColor();
    field->setTextColor(current ? text : fadedText(text, &back, 1));
  }
}

void SetupWindow::showBesideOwner() {
  if (!shown() && !id()) create();
  if (!shown()) {
    FXWindow* main = getOwner();
    FXint x, y;
    main->translateCoordinatesTo(x, y, getRoot(), 0, 0);
    const FXint w = getDefaultWidth(), h = getDefaultHeight();
    const FXint right = x + main->getWidth() + kGap, left = x - w - kGap;
    // With a 1920-pixel screen and w = 300, an owner at x = 100, 800 wide, gives right = 908,
    // which fits. At x = 1000 the right side would end at 2108, so left = 692 is taken. An owner
    // at 100, 1700 wide, has room on neither side: the window goes to 1620, over the owner.
    const FXint atX = right + w <= getRoot()->getWidth() ? right : left >= 0 ? left : FXMAX(0, getRoot()->getWidth() - w);
    // The outer FXMAX wins, so a window taller than the screen keeps its top visible.
    position(atX, FXMAX(0, FXMIN(y, getRoot()->getHeight() - h)), w, h);
    show(PLACEMENT_DEFAULT);
  }
  raise();
}

// Every value and the two inputs, for a solver's input file or a script.
long SetupWindow::onCmdCopy(FXObject*, FXSelector, void*) {
  // Kept as a member because the clipboard asks for the data later; a Compute in between doesn't
  // alter what is pasted.
  copied = setupCopyText(shownValues, shownInflow);
  FXDragType types[] = {stringType, textType, utf8Type};
  acquireClipboard(types, ARRAYNUMBER(types));
  return 1;
}

long SetupWindow::onClipboardRequest(FXObject* sender, FXSelector sel, void* ptr) {
  // The base class goes first, so that a request it can answer itself isn't overridden here.
  if (FXDialogBox::onClipboardRequest(sender, sel, ptr)) return 1;
  const auto* event = static_cast<const FXEvent*>(ptr);
  if (event->target != stringType && event->target != textType && event->target != utf8Type) return 0;
  setDNDData(FROM_CLIPBOARD, event->target, FXString(copied.c_str()));  // ASCII: the same in each type
  return 1;
}

namespace {
constexpr const char* kSettings = "Set-up values";  // the settings' section
constexpr const char* kIntensityKey = "intensity";
constexpr const char* kRatioKey = "viscosityRatio";

// A number the settings hold, in the C form and every digit of its double;
// otherwise where there is none or it is out of the inputs' domain.
double kept(FXApp* app, const char* key, double otherwise) {
  const char* text = app->reg().readStringEntry(kSettings, key, nullptr);
  if (!text) return otherwise;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Rejects empty text (end stays at text) and trailing characters, as in "5%". NaN fails value >
  // 0 and infinity fails value < HUGE_VAL.
  return end != text && *end == '\0' && value > 0 && value < HUGE_VAL ? value : otherwise;
}
}  // namespace

TurbulenceInflow inflowFromSettings(FXApp* app) {
  const TurbulenceInflow defaults;
  return {kept(app, kIntensityKey, defaults.intensity), kept(app, kRatioKey, defaults.viscosityRatio)};
}

void keepInflowInSettings(FXApp* app, const TurbulenceInflow& inflow) {
  const TurbulenceInflow current = inflowFromSettings(app);
  // Written only when it differs from what would be read back, so an input still at its default
  // adds no entry.
  if (current.intensity != inflow.intensity)
    app->reg().writeStringEntry(kSettings, kIntensityKey, roundTripText(inflow.intensity, 1).c_str());
  if (current.viscosityRatio != inflow.viscosityRatio)
    app->reg().writeStringEntry(kSettings, kRatioKey, roundTripText(inflow.viscosityRatio, 1).c_str());
}
