// Where a top-level window may lie on the desktop: the window manager's work
// area (the screen less its panels and docks) where it names one, the screen
// otherwise, and the room the manager's frame takes around the window.
#pragma once

#include <fx.h>

struct WorkArea {
  FX::FXint x = 0, y = 0, width = 0, height = 0;      // pixels on the screen
  FX::FXint left = 0, right = 0, top = 0, bottom = 0;  // the frame around a window, pixels
};

// For a window that exists (created) and is not yet shown.
WorkArea workAreaFor(FX::FXTopWindow* window);
