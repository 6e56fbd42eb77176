// Widgets found in a window and everything inside it: each in creation
// order, or a button by what the user reads on it (the toolkit's boxes and
// dialogs build their buttons themselves).
#pragma once

#include <fx.h>

// visit(w) for every widget under root, depth first in creation order.
template <typename Visit>
void forEachWidget(FX::FXWindow* root, Visit visit) {
  for (FX::FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    visit(w);
    forEachWidget(w, visit);
  }
}

// The first button under root, in creation order, whose text is text
// ("&" marks included, as set).
FX::FXButton* buttonWithText(FX::FXWindow* root, const FX::FXString& text);
