// Where a top-level window may lie on the desktop: the window manager's work
// area (the screen less its panels and docks) where it names one, the screen
// otherwise, and the room the manager's frame takes around the window; and
// the main window placed in it.
#pragma once

#include <fx.h>

struct WorkArea {
  FX::FXint x = 0, y = 0, width = 0, height = 0;      // pixels on the screen
  FX::FXint left = 0, right = 0, top = 0, bottom = 0;  // the frame around a window, pixels
  // The room a window has inside its frame, pixels.
  FX::FXint roomWidth() const { return width - left - right; }
  FX::FXint roomHeight() const { return height - top - bottom; }
};

// For a window that exists (created) and is not yet shown.
WorkArea workAreaFor(FX::FXTopWindow* window);

// Sizes the window to the larger of the given size and its content's natural
// size, capped at the work area less the window manager's frame (the content
// then scrolls), and centres it there, so that its title bar is on the screen.
void placeInWorkArea(FX::FXTopWindow* window, FX::FXScrollWindow* scroller, FX::FXint minWidth, FX::FXint minHeight);
