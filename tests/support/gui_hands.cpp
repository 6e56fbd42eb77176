// The user's hands on the test's X server: real key and pointer events
// through the XTest extension, and what a window manager does.
#include <gtest/gtest.h>
// Xlib after gtest: it defines None as a macro.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "gui_support.h"

#include <initializer_list>
#include <vector>

using namespace FX;

namespace {

// A connection of the user's hands beside the toolkit's own, so that the
// events they cause reach the toolkit the way a user's do.
Display* hands() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}

// A key for sym: the keyboard's own, or else a key it leaves unused, given
// sym as xmodmap gives one (the client learns it from MappingNotify).
KeyCode keyFor(Display* d, KeySym sym) {
  if (const KeyCode code = XKeysymToKeycode(d, sym)) return code;
  int least = 0, most = 0, perKey = 0;
  XDisplayKeycodes(d, &least, &most);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(least), most - least + 1, &perKey);
  KeyCode spare = 0;
  for (int k = most; k >= least && !spare; --k) {
    bool unused = true;
    for (int i = 0; i < perKey; ++i) unused = unused && map[(k - least) * perKey + i] == NoSymbol;
    if (unused) spare = static_cast<KeyCode>(k);
  }
  XFree(map);
  if (!spare) return 0;
  KeySym syms[2] = {sym, sym};
  XChangeKeyboardMapping(d, spare, 2, syms, 1);
  XSync(d, False);
  settle();
  return spare;
}

void stroke(KeySym sym) {
  Display* d = hands();
  const KeyCode code = keyFor(d, sym);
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

}  // namespace

void typeText(const std::string& text) {
  for (char c : text) {
    const char name[2] = {c, 0};
    KeySym sym = XStringToKeysym(name);
    if (c == '.') sym = XK_period;
    if (c == '-') sym = XK_minus;
    if (c == '+') sym = XK_plus;
    if (c == ' ') sym = XK_space;
    if (c == '/') sym = XK_slash;
    if (c == ',') sym = XK_comma;
    stroke(sym);
  }
}

void pressKey(const char* keyName) { stroke(XStringToKeysym(keyName)); }

void pressWith(std::initializer_list<const char*> modifierNames, const char* keyName) {
  Display* d = hands();
  std::vector<KeyCode> held;
  for (const char* name : modifierNames) {
    const KeyCode modifier = XKeysymToKeycode(d, XStringToKeysym(name));
    ASSERT_NE(modifier, 0) << "no key for " << name;
    XTestFakeKeyEvent(d, modifier, True, CurrentTime);
    held.push_back(modifier);
  }
  XSync(d, False);
  settle();
  stroke(XStringToKeysym(keyName));
  for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(d, *m, False, CurrentTime);
  XSync(d, False);
  settle();
}

void pressWith(const char* modifierName, const char* keyName) { pressWith({modifierName}, keyName); }

void clickOn(FXWindow* widget) {
  FXint x, y;
  widget->translateCoordinatesTo(x, y, testApp()->getRootWindow(), widget->getWidth() / 2, widget->getHeight() / 2);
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

void turnWheel(FXWindow* widget, int notches) {
  FXint x, y;
  widget->translateCoordinatesTo(x, y, testApp()->getRootWindow(), widget->getWidth() / 2, widget->getHeight() / 2);
  Display* d = hands();
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XSync(d, False);
  settle();
  const unsigned button = notches > 0 ? 4 : 5;  // X's wheel: 4 away from the user, 5 towards
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    XTestFakeButtonEvent(d, button, False, CurrentTime);
    XSync(d, False);
    settle();
  }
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

