#include "widget_search.h"

using namespace FX;

FXButton* buttonWithText(FXWindow* root, const FXString& text) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->isMemberOf(FXMETACLASS(FXButton)) && static_cast<FXButton*>(w)->getText() == text)
      return static_cast<FXButton*>(w);
    if (FXButton* found = buttonWithText(w, text)) return found;
  }
  return nullptr;
}
