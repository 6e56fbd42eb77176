// Widgets found by what the user reads on them, in a window and everything
// inside it: the toolkit's boxes and dialogs build their buttons themselves.
#pragma once

#include <fx.h>

// The first button under root, in creation order, whose text is text
// ("&" marks included, as set).
FX::FXButton* buttonWithText(FX::FXWindow* root, const FX::FXString& text);

// The widget that gets the keys while the window holding w has the keyboard.
FX::FXWindow* keyboardWidget(FX::FXWindow* w);
