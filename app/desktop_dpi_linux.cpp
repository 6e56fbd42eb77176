/*
 * Asks the X display for the desktop's dpi, the Xft resource before the measured screen.
 */
#include "desktop_font.h"

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>

using namespace FX;

FXint desktopDpi(FXApp* app) {
  auto* d = static_cast<Display*>(app->getDisplay());
  if (!d) return 0;
  if (const char* xft = XGetDefault(d, "Xft", "dpi")) {
    // atof gives 0 for text that is no number, which falls through to the measured size.
    const double dpi = std::atof(xft);
    if (dpi > 0 && dpi < 10000) return static_cast<FXint>(std::lround(dpi));
  }
  const int screen = DefaultScreen(d);
  const int mm = DisplayHeightMM(d, screen);
  if (mm <= 0) return 0;
  return static_cast<FXint>(std::lround(DisplayHeight(d, screen) * 25.4 / mm));
}
