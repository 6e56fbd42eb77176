// Shared pieces of the window tests: one toolkit application on the test's
// own X server, the window with its insides reachable, and a user's hands
// (real key and pointer events through the XTest extension).
#pragma once

#include <initializer_list>

#include <fx.h>
#include <string>
#include <vector>

#include "app/morvane.h"
#include "app/widget_search.h"

// The application the helpers work on: the one the test environment opens on
// the test's X server (gui_environment.cpp), or one set by the test itself.
FX::FXApp* testApp();
void setTestApp(FX::FXApp* app);

// The main window, with what the tests look at made public.
class TestWindow : public Morvane {
 public:
  explicit TestWindow(FX::FXApp* a) : Morvane(a) {}
  using Morvane::computeButton;
  using Morvane::flowCase;
  using Morvane::outputButton;
  using Morvane::refinementTable;
  using Morvane::scroller;
  using Morvane::setupButton;
  using Morvane::setupWindow;
  using Morvane::inflow;
};

// A shown window that is deleted at the end of the scope.
class ShownWindow {
 public:
  ShownWindow();
  ~ShownWindow();
  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;
  TestWindow* operator->() const { return window; }
  TestWindow* get() const { return window; }

 private:
  TestWindow* window;
};

// Lets the toolkit handle everything the X server has for it.
void settle();

// The pixels a widget shows now, read back from the screen, row by row.
std::vector<FX::FXColor> shownPixels(FX::FXWindow* w);

// One interface update: every bound widget is set from the record.
void updateInterface();

// Where a widget stands, in its top window's pixels.
struct Place {
  int x, y, w, h;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};
Place placeOf(FX::FXWindow* widget);
bool sameRow(const Place& a, const Place& b);     // a's middle within b's height
bool sameColumn(const Place& a, const Place& b);  // side by side, overlapping

enum class Side { Left, Right, Over, Under };

// The widget the user reads or works (a label, a field, a radio or push
// button) nearest to `of` on that side: in its row left and right, in its
// column over and under. Null where there is none.
FX::FXWindow* nearest(FX::FXWindow* root, FX::FXWindow* of, Side side);

// The label, not a button, that reads exactly this text.
FX::FXLabel* labelReading(FX::FXWindow* root, const FX::FXString& text);

// The field the label names, as the user reads it: the field right of it in
// its row, or else under it.
FX::FXTextField* fieldOf(FX::FXWindow* root, const FX::FXString& label);

// The field bound to this record member, and the radio button that stores
// this option.
FX::FXTextField* fieldBoundTo(FX::FXWindow* root, const void* member);
FX::FXRadioButton* radioStoring(FX::FXWindow* root, int option);

// Real key strokes: printable characters, and single keys by their X name.
void typeText(const std::string& text);
void pressKey(const char* keyName);
// A key pressed while a modifier ("Alt_L", "Control_L") is held.
void pressWith(const char* modifierName, const char* keyName);
void pressWith(std::initializer_list<const char*> modifierNames, const char* keyName);  // all held

// A real left click in the middle of a widget, whose window gets the keyboard
// as under a click-to-focus window manager.
void clickOn(FX::FXWindow* widget);

// Wheel notches with the pointer over the middle of a widget: positive
// away from the user (scrolls up), negative towards.
void turnWheel(FX::FXWindow* widget, int notches);

// The widget that gets the keys while the window holding w has the keyboard.
FX::FXWindow* keyboardWidget(FX::FXWindow* w);

// The shown top-level window of a class (a dialog, a message box), if any.
template <typename T>
T* shownTopWindow() {
  T* found = nullptr;
  forEachWidget(testApp()->getRootWindow(), [&found](FX::FXWindow* w) {
    if (!found && w->isMemberOf(FXMETACLASS(T)) && w->shown()) found = static_cast<T*>(w);
    return false;  // the top windows only
  });
  return found;
}

// Runs fn once, from inside whatever modal loop is running after ms.
void afterDelay(unsigned ms, void (*fn)(void*), void* data);

// The shown top-level window of class T (with a button of this text, where
// one is named), laid out; where none is up yet, nullptr, and fn runs again
// with data 20 ms later to look again.
template <typename T>
T* shownOrLookAgain(void (*fn)(void*), void* data, const char* button = nullptr) {
  T* w = shownTopWindow<T>();
  if (w && button && !buttonWithText(w, button)) w = nullptr;
  if (!w) {
    afterDelay(20, fn, data);
    return nullptr;
  }
  settle();  // mapped and laid out
  return w;
}

// What a window manager does when a window comes up: it gets the keyboard.
void focusAsWindowManager(FX::FXTopWindow* shell);

// What a window manager sends when the user presses the close button.
void closeAsWindowManager(FX::FXTopWindow* shell);

