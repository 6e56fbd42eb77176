#include "gui_support.h"

#include "app/radio_label.h"

#include <gtest/gtest.h>
#ifndef _WIN32
// Xlib after gtest: it defines None as a macro.
#include <X11/Xlib.h>
#endif

using namespace FX;

namespace {

FXApp* application = nullptr;

#ifndef _WIN32
Display* display() { return static_cast<Display*>(application->getDisplay()); }
#endif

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

// runWhileEvents stops at every Expose (the toolkit keeps those for later
// repainting) and after each idle step (a chore such as a layout, one widget's
// update), so it is called until neither the connection nor the idle steps
// bring anything more.
void settle() {
#ifdef _WIN32
  for (int i = 0; i < 200; ++i) application->runWhileEvents();  // the messages, then the idle steps
#else
  Display* d = display();
  for (int round = 0; round < 1000; ++round) {
    XSync(d, False);
    for (int i = 0; i < 100000 && XEventsQueued(d, QueuedAfterFlush) > 0; ++i) application->runWhileEvents();
    for (int i = 0; i < 5; ++i) application->runWhileEvents();  // chores: layout, repaints
    XSync(d, False);
    if (XEventsQueued(d, QueuedAlready) == 0) break;
  }
#endif
}

void updateInterface() {
  application->forceRefresh();
  settle();
}

FXWindow* widgetAfterLabel(FXWindow* root, const FXString& label) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    const bool isLabel = w->getMetaClass() == FXMETACLASS(FXLabel) || w->getMetaClass() == FXMETACLASS(RadioLabel);
    if (isLabel && static_cast<FXLabel*>(w)->getText() == label) return w->getNext();
    if (FXWindow* found = widgetAfterLabel(w, label)) return found;
  }
  return nullptr;
}

FXTextField* fieldOf(FXWindow* root, const FXString& label) {
  FXWindow* w = widgetAfterLabel(root, label);
  return w && w->isMemberOf(FXMETACLASS(FXTextField)) ? static_cast<FXTextField*>(w) : nullptr;
}

FXButton* buttonWithText(FXWindow* root, const char* text) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->isMemberOf(FXMETACLASS(FXButton)) && static_cast<FXButton*>(w)->getText() == text)
      return static_cast<FXButton*>(w);
    if (FXButton* b = buttonWithText(w, text)) return b;
  }
  return nullptr;
}

void afterDelay(unsigned ms, void (*fn)(void*), void* data) {
  application->addTimeout(new Delayed(fn, data), 0, ms);
}
