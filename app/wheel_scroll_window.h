// The window's scrolled content, where the screen is too small for it (a
// large font on a small screen): one wheel notch scrolls three rows of
// fields, wherever the pointer is over the content, fields included.
#pragma once

#include <fx.h>

class WheelScrollWindow : public FX::FXScrollWindow {
  FXDECLARE(WheelScrollWindow)

 protected:
  WheelScrollWindow() {}

 private:
  WheelScrollWindow(const WheelScrollWindow&) = delete;
  WheelScrollWindow& operator=(const WheelScrollWindow&) = delete;

 public:
  WheelScrollWindow(FX::FXComposite* p, FX::FXuint opts);

  // Pixels one notch scrolls: three rows of the normal font's fields.
  FX::FXint notchStep() const;

  long onMouseWheel(FX::FXObject*, FX::FXSelector, void*);
};
