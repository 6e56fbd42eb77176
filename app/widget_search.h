// Widgets found in a window and everything inside it: each in creation
// order, or a button by what the user reads on it (the toolkit's boxes and
// dialogs build their buttons themselves).
#pragma once

#include <fx.h>

#include <type_traits>

// visit(w) for every widget under root, depth first in creation order; a
// visit that returns false leaves what is inside that widget unvisited.
template <typename Visit>
void forEachWidget(FX::FXWindow* root, Visit&& visit) {
  for (FX::FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if constexpr (std::is_same_v<decltype(visit(w)), bool>) {
      if (visit(w)) forEachWidget(w, visit);
    } else {
      visit(w);
      forEachWidget(w, visit);
    }
  }
}

// The first button under root, in creation order, whose text is text
// ("&" marks included, as set).
FX::FXButton* buttonWithText(FX::FXWindow* root, const FX::FXString& text);
