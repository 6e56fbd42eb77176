#include "gui_support.h"

#include "app/radio_label.h"

#include <gtest/gtest.h>

using namespace FX;

namespace {

FXApp* application = nullptr;

class Delayed : public FXObject {
 public:
  Delayed(void (*f)(void*), void* d) : fn(f), data(d) {}
  long handle(FXObject*, FXSelector, void*) override {
    fn(data);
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

FXWindow* widgetAfterLabel(FXWindow* root, const FXString& label) {
  FXWindow* found = nullptr;
  forEachWidget(root, [&](FXWindow* w) {
    const bool isLabel = w->getMetaClass() == FXMETACLASS(FXLabel) || w->getMetaClass() == FXMETACLASS(RadioLabel);
    if (!found && isLabel && static_cast<FXLabel*>(w)->getText() == label) found = w->getNext();
  });
  return found;
}

FXTextField* fieldOf(FXWindow* root, const FXString& label) {
  FXWindow* w = widgetAfterLabel(root, label);
  return w && w->isMemberOf(FXMETACLASS(FXTextField)) ? static_cast<FXTextField*>(w) : nullptr;
}

FXWindow* keyboardWidget(FXWindow* w) {
  while (w->getFocus()) w = w->getFocus();
  return w;
}

void afterDelay(unsigned ms, void (*fn)(void*), void* data) {
  application->addTimeout(new Delayed(fn, data), 0, ms);
}
