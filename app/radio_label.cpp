/*
 * Passes a left press on the label to its radio button, held as a plain pointer, so that button
 * must exist whenever the label can be clicked.
 */
#include "radio_label.h"

using namespace FX;

FXDEFMAP(RadioLabel) RadioLabelMap[] = {
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, RadioLabel::onLeftBtnPress),
};

FXIMPLEMENT(RadioLabel, FXLabel, RadioLabelMap, ARRAYNUMBER(RadioLabelMap))

RadioLabel::RadioLabel(FXComposite* p, const FXString& text, FXRadioButton* chooses, FXuint opts, FXint pl, FXint pr,
                       FXint pt, FXint pb)
    : FXLabel(p, text, nullptr, opts, 0, 0, 0, 0, pl, pr, pt, pb), radio(chooses) {}

long RadioLabel::onLeftBtnPress(FXObject*, FXSelector, void*) {
  // A disabled radio gets neither focus nor check, yet the press counts as handled.
  if (!radio->isEnabled()) return 1;
  radio->setFocus();
  radio->setCheck(true, true);  // tells the radio's target, as the radio's own click does
  return 1;
}
