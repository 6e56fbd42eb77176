/*
 * Searches the whole tree: the visitor returns nothing, so found, once set, keeps later matches
 * out.
 */
#include "widget_search.h"

using namespace FX;

FXButton* buttonWithText(FXWindow* root, const FXString& text) {
  FXButton* found = nullptr;
  forEachWidget(root, [&](FXWindow* w) {
    if (!found && w->isMemberOf(FXMETACLASS(FXButton)) && static_cast<FXButton*>(w)->getText() == text)
      found = static_cast<FXButton*>(w);
  });
  return found;
}
