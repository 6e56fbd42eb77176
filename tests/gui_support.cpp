#include "gui_support.h"

#include <gtest/gtest.h>
// Xlib after gtest: it defines None as a macro.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;

namespace {

FXApp* application = nullptr;

// The toolkit's own connection, and a second one for the user's hands, so that
// the events they cause reach the toolkit the way a user's do.
Display* display() { return static_cast<Display*>(application->getDisplay()); }
Display* hands() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}

void stroke(KeySym sym) {
  Display* d = hands();
  const KeyCode code = XKeysymToKeycode(d, sym);
  ASSERT_NE(code, 0) << "no key for keysym " << sym;
  const bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
  const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(d, shift, True, CurrentTime);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(d, shift, False, CurrentTime);
  XSync(d, False);
  settle();
}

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
  Display* d = display();
  for (int round = 0; round < 1000; ++round) {
    XSync(d, False);
    for (int i = 0; i < 100000 && XEventsQueued(d, QueuedAfterFlush) > 0; ++i) application->runWhileEvents();
    for (int i = 0; i < 5; ++i) application->runWhileEvents();  // chores: layout, repaints
    XSync(d, False);
    if (XEventsQueued(d, QueuedAlready) == 0) break;
  }
}

void updateInterface() {
  application->forceRefresh();
  settle();
}

FXWindow* widgetAfterLabel(FXWindow* root, const FXString& label) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->getMetaClass() == FXMETACLASS(FXLabel) && static_cast<FXLabel*>(w)->getText() == label) return w->getNext();
    if (FXWindow* found = widgetAfterLabel(w, label)) return found;
  }
  return nullptr;
}

FXTextField* fieldOf(FXWindow* root, const FXString& label) {
  FXWindow* w = widgetAfterLabel(root, label);
  return w && w->isMemberOf(FXMETACLASS(FXTextField)) ? static_cast<FXTextField*>(w) : nullptr;
}

void typeText(const std::string& text) {
  for (char c : text) {
    const char name[2] = {c, 0};
    KeySym sym = XStringToKeysym(name);
    if (c == '.') sym = XK_period;
    if (c == '-') sym = XK_minus;
    if (c == '+') sym = XK_plus;
    if (c == ' ') sym = XK_space;
    if (c == '/') sym = XK_slash;
    stroke(sym);
  }
}

void pressKey(const char* keyName) { stroke(XStringToKeysym(keyName)); }

void pressWith(const char* modifierName, const char* keyName) {
  Display* d = hands();
  const KeyCode modifier = XKeysymToKeycode(d, XStringToKeysym(modifierName));
  ASSERT_NE(modifier, 0) << "no key for " << modifierName;
  XTestFakeKeyEvent(d, modifier, True, CurrentTime);
  XSync(d, False);
  settle();
  stroke(XStringToKeysym(keyName));
  XTestFakeKeyEvent(d, modifier, False, CurrentTime);
  XSync(d, False);
  settle();
}

void clickOn(FXWindow* widget) {
  FXint x, y;
  widget->translateCoordinatesTo(x, y, application->getRootWindow(), widget->getWidth() / 2, widget->getHeight() / 2);
  Display* d = hands();
  // from outside the window first, so that the toolkit sees the pointer enter
  XTestFakeMotionEvent(d, -1, 0, 0, CurrentTime);
  XSync(d, False);
  settle();
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  // as a click-to-focus window manager gives the keyboard to the clicked window
  XSetInputFocus(d, widget->getShell()->id(), RevertToParent, CurrentTime);
  XSync(d, False);
  settle();
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XSync(d, False);
  settle();
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  settle();
}

FXButton* buttonWithText(FXWindow* root, const char* text) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->isMemberOf(FXMETACLASS(FXButton)) && static_cast<FXButton*>(w)->getText() == text)
      return static_cast<FXButton*>(w);
    if (FXButton* b = buttonWithText(w, text)) return b;
  }
  return nullptr;
}

void focusAsWindowManager(FXTopWindow* shell) {
  Display* d = hands();
  XSetInputFocus(d, shell->id(), RevertToParent, CurrentTime);
  XSync(d, False);
  settle();
}

void closeAsWindowManager(FXTopWindow* shell) {
  Display* d = hands();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = shell->id();
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, shell->id(), False, NoEventMask, &e);
  XSync(d, False);
}

void afterDelay(unsigned ms, void (*fn)(void*), void* data) {
  application->addTimeout(new Delayed(fn, data), 0, ms);
}
