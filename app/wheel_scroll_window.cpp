#include "wheel_scroll_window.h"

using namespace FX;

FXDEFMAP(WheelScrollWindow) WheelScrollWindowMap[] = {
  FXMAPFUNC(SEL_MOUSEWHEEL, 0, WheelScrollWindow::onMouseWheel),
};

FXIMPLEMENT(WheelScrollWindow, FXScrollWindow, WheelScrollWindowMap, ARRAYNUMBER(WheelScrollWindowMap))

namespace {
constexpr FXint kRowsPerNotch = 3;   // as desktops scroll text by a wheel notch
constexpr FXint kFieldFrame = 12;    // pixels a field row adds to its text: thick frame, padding, grid spacing
constexpr FXint kNotch = 120;        // the toolkit's wheel event code for one notch
}  // namespace

WheelScrollWindow::WheelScrollWindow(FXComposite* p, FXuint opts) : FXScrollWindow(p, opts) {}

FXint WheelScrollWindow::notchStep() const {
  return kRowsPerNotch * (getApp()->getNormalFont()->getFontHeight() + kFieldFrame);
}

// The toolkit hands the wheel to the widget under the pointer and then to
// its parents, so a notch over a field comes here too.
long WheelScrollWindow::onMouseWheel(FXObject*, FXSelector, void* ptr) {
  const auto* event = static_cast<const FXEvent*>(ptr);
  if (!verticalScrollBar()->shown()) return 0;
  const FXint notches = event->code / kNotch;
  setPosition(getXPosition(), getYPosition() + notches * notchStep());
  return 1;
}
