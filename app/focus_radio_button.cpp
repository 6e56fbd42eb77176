#include "focus_radio_button.h"

using namespace FX;

FXDEFMAP(FocusRadioButton) FocusRadioButtonMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, FocusRadioButton::onPaint),
};

FXIMPLEMENT(FocusRadioButton, FXRadioButton, FocusRadioButtonMap, ARRAYNUMBER(FocusRadioButtonMap))

FocusRadioButton::FocusRadioButton(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint pl, FXint pr,
                                   FXint pt, FXint pb)
    : FXRadioButton(p, FXString::null, tgt, sel, opts, 0, 0, 0, 0, pl, pr, pt, pb) {}

long FocusRadioButton::onPaint(FXObject* sender, FXSelector sel, void* ptr) {
  FXRadioButton::onPaint(sender, sel, ptr);
  if (hasFocus() && label.empty()) {
    FXDCWindow dc(this);
    dc.drawFocusRectangle(border, border, width - 2 * border, height - 2 * border);
  }
  return 1;
}
