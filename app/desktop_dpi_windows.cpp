#include "desktop_font.h"

using namespace FX;

// The toolkit makes its Windows fonts from the screen's LOGPIXELSY, which is
// the system's DPI because the program's manifest declares it DPI-aware.
FXint desktopDpi(FXApp*) { return 0; }
