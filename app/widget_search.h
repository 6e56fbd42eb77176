// A button found by what the user reads on it, in a window and everything
// inside it: the toolkit's boxes and dialogs build their buttons themselves.
#pragma once

#include <fx.h>

// The first button under root, in creation order, whose text is text
// ("&" marks included, as set).
FX::FXButton* buttonWithText(FX::FXWindow* root, const FX::FXString& text);
