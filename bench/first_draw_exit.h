// Makes a main window end the program right after its first complete draw:
// when the window is first mapped a chore is queued, which brings every
// widget up to date, paints what is pending, waits for the X server to have
// drawn it all, and leaves the event loop.
#pragma once

#include <fx.h>

#include "app/fox_version.h"

template <typename Window>
class FirstDrawExit : public Window {
 public:
  explicit FirstDrawExit(FX::FXApp* application) : Window(application) {}

  long handle(FX::FXObject* sender, FX::FXSelector sel, void* ptr) override {
    if (FXSELTYPE(sel) == FX::SEL_MAP && !mapped) {
      mapped = true;
      this->getApp()->addChore(this, kFirstDrawn);
    } else if (sel == FXSEL(FX::SEL_CHORE, kFirstDrawn)) {
      FX::FXApp* application = this->getApp();
      application->forceRefresh();
      application->repaint();
      application->flush(foxver::kSync);
      application->exit(0);
      return 1;
    }
    return Window::handle(sender, sel, ptr);
  }

 private:
  enum { kFirstDrawn = Window::ID_LAST };
  bool mapped = false;
};
