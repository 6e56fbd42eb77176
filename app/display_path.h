// A path, or a reason, as a message box shows it: broken into lines short
// enough for any screen; a path cut in the middle when it is too long even so.
#pragma once

#include <fx.h>

// Lines of at most lineLength characters (UTF-8, stepped as the toolkit
// steps them), broken after a '/' where one is near the end of the line and
// never inside a character; a line break, a tab or another control character
// in the name is shown as its visible mark (U+2400 + code, as "␊"), so the
// path is always at most maxLines lines: past that, the first and last lines
// stay and a line "..." stands for the middle.
FX::FXString displayPath(const FX::FXString& path, FX::FXint lineLength = 64, FX::FXint maxLines = 6);

// A sentence in lines of at most lineLength characters, broken at spaces (a
// word longer than a line on a line of its own); never cut.
FX::FXString displayText(const FX::FXString& text, FX::FXint lineLength = 64);
