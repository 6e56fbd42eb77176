/*
 * Shows the main window to the tests and finds widgets in it by position, text or binding. The
 * helpers share one application pointer and use it unchecked, so setTestApp must come first. The
 * searches walk the widget tree through forEachWidget, and the positional ones compare rectangles
 * from placeOf, all in top window coordinates.
 */
#include "gui_support.h"


#include <gtest/gtest.h>

#include <climits>

using namespace FX;

namespace {

FXApp* application = nullptr;

class Delayed : public FXObject {
 public:
  Delayed(void (*f)(void*), void* d) : fn(f), data(d) {}
  long handle(FXObject*, FXSelector, void*) override {
    fn(data);
    // The object frees itself after its one timeout, so it must be made with new and not be
    // touched afterwards.
    delete this;
    return 1;
  }

 private:
  void (*fn)(void*);
  void* data;
};

}  // namespace

FXApp* testApp() { return application; }
void setTestApp(FXApp* app) { application = app; }

ShownWindow::ShownWindow() : window(new TestWindow(application)) {
  window->create();
  settle();
}

ShownWindow::~ShownWindow() {
  delete window;
  settle();
}

// The pixels a widget shows now, read back from the screen.
std::vector<FXColor> shownPixels(FXWindow* w) {
  settle();
  FXImage image(testApp(), nullptr, IMAGE_KEEP, w->getWidth(), w->getHeight());
  image.create();
  {
    // The inner scope ends the drawing before restore() reads the pixels back into the image's own
    // data.
    FXDCWindow dc(&image);
    dc.drawArea(w, 0, 0, w->getWidth(), w->getHeight(), 0, 0);
  }
  image.restore();
  return std::vector<FXColor>(image.getData(), image.getData() + w->getWidth() * w->getHeight());
}

void updateInterface() {
  application->forceRefresh();
  settle();
}

Place placeOf(FXWindow* widget) {
  FXint x = 0, y = 0;
  widget->getParent()->translateCoordinatesTo(x, y, widget->getShell(), widget->getX(), widget->getY());
  return {x, y, widget->getWidth(), widget->getHeight()};
}

bool sameRow(const Place& a, const Place& b) {
  // Not symmetric: a at y 0 with height 100 has its middle at 50, outside a b spanning 0 to 20,
  // yet with the two swapped the middle is 10 and they match.
  const int middle = a.y + a.h / 2;
  return middle >= b.y && middle < b.bottom();
}

// Strict comparisons, so boxes that only touch at an edge do not share a column.
bool sameColumn(const Place& a, const Place& b) { return a.x < b.right() && b.x < a.right(); }

FXWindow* nearest(FXWindow* root, FXWindow* of, Side side) {
  const Place at = placeOf(of);
  FXWindow* found = nullptr;
  int best = INT_MIN;
  forEachWidget(root, [&](FXWindow* c) {
    // Returning false keeps the walk out of a hidden widget's children.
    if (!c->shown()) return false;
    const bool seen = dynamic_cast<FXLabel*>(c) || dynamic_cast<FXTextField*>(c) || dynamic_cast<FXRadioButton*>(c);
    if (c == of || !seen) return true;  // spacers, separators and frames show nothing of their own
    const Place p = placeOf(c);
    // The larger value is the nearer widget: left of x 100, a right edge at 90 beats one at 60.
    // Right and under negate the near edge for the same effect. INT_MIN never beats best, so
    // widgets off that side drop out, and a tie keeps the first found.
    int closeness = INT_MIN;
    if (side == Side::Left && sameRow(p, at) && p.right() <= at.x) closeness = p.right();
    if (side == Side::Right && sameRow(p, at) && p.x >= at.right()) closeness = -p.x;
    if (side == Side::Over && sameColumn(p, at) && p.bottom() <= at.y) closeness = p.bottom();
    if (side == Side::Under && sameColumn(p, at) && p.y >= at.bottom()) closeness = -p.y;
    if (closeness > best) best = closeness, found = c;
    return true;
  });
  return found;
}

FXLabel* labelReading(FXWindow* root, const FXString& text) {
  FXLabel* found = nullptr;
  forEachWidget(root, [&](FXWindow* c) {
    auto* label = dynamic_cast<FXLabel*>(c);
    // FXButton derives from FXLabel, so buttons have to be excluded by name.
    if (!found && label && !dynamic_cast<FXButton*>(c) && label->getText() == text) found = label;
  });
  return found;
}

FXTextField* fieldOf(FXWindow* root, const FXString& label) {
  FXLabel* named = labelReading(root, label);
  if (!named) return nullptr;
  // Another label or a radio button standing nearer on the right fails the cast, and the search
  // then turns to the widget under the label.
  if (auto* right = dynamic_cast<FXTextField*>(nearest(root, named, Side::Right))) return right;
  return dynamic_cast<FXTextField*>(nearest(root, named, Side::Under));
}

FXTextField* fieldBoundTo(FXWindow* root, const void* member) {
  FXTextField* found = nullptr;
  forEachWidget(root, [&](FXWindow* c) {
    auto* binding = dynamic_cast<FXDataTarget*>(c->getTarget());
    if (dynamic_cast<FXTextField*>(c) && binding && binding->getData() == member) found = static_cast<FXTextField*>(c);
  });
  return found;
}

FXRadioButton* radioStoring(FXWindow* root, int option) {
  FXRadioButton* found = nullptr;
  forEachWidget(root, [&](FXWindow* c) {
    auto* radio = dynamic_cast<FXRadioButton*>(c);
    if (radio && radio->getSelector() == static_cast<FXSelector>(FXDataTarget::ID_OPTION + option)) found = radio;
  });
  return found;
}

// Follows the focus links down to the innermost widget; one without a focused child is returned
// itself.
FXWindow* keyboardWidget(FXWindow* w) {
  while (w->getFocus()) w = w->getFocus();
  return w;
}

void afterDelay(unsigned ms, void (*fn)(void*), void* data) {
  application->addTimeout(new Delayed(fn, data), 0, ms);
}
