// The folder the save dialog opens in before a report is saved in this run:
// where the user keeps documents on the platform.
#pragma once

#include <fx.h>

// The working folder on Linux (where the program was started from), the
// user's Documents on Windows (the working folder where it has none); an
// absolute path.
FX::FXString startFolder();
