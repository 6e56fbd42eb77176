// The window's size and place on an X screen, under a window manager or
// none, and the digits, radio balls and save dialog at the desktop's scale:
// all read back from the X server apart from the toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "app/desktop_font.h"
#include "app/focus_radio_button.h"
#include "app/report_dialog.h"
#include "app/widget_search.h"
#include "app/work_area.h"
#include "gui_support.h"
#include "window_size.h"

using namespace FX;

// The user's toolkit settings, as the toolkit reads them at start.
void writeFontSetting() {
  if (!testFont()) return;
  const std::string folder = std::string(std::getenv("HOME")) + "/.foxrc/FOX Morvane";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Morvane") << "[SETTINGS]\nnormalfont = " << testFont() << "\n";
}

namespace {

// The work area and the frame as the window manager gives them, read apart
// from the program: the screen and no frame where none runs.
struct Desk {
  long x = 0, y = 0, width = 0, height = 0;
  long left = 0, right = 0, top = 0, bottom = 0;
  bool manager = false;
};

bool cardinals(Display* d, Window w, const char* name, long* out, unsigned long count) {
  Atom type;
  int format;
  unsigned long items = 0, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, static_cast<long>(count), False, AnyPropertyType,
                         &type, &format, &items, &after, &data) != Success)
    return false;
  const bool ok = data && format == 32 && items >= count;
  for (unsigned long i = 0; ok && i < count; ++i) out[i] = reinterpret_cast<long*>(data)[i];
  if (data) XFree(data);
  return ok;
}

Desk deskOf(FXTopWindow* w) {
  auto* d = static_cast<Display*>(testApp()->getDisplay());
  const Window root = DefaultRootWindow(d);
  Desk desk;
  desk.width = DisplayWidth(d, DefaultScreen(d));
  desk.height = DisplayHeight(d, DefaultScreen(d));
  long check = 0, area[4], frame[4];
  desk.manager = cardinals(d, root, "_NET_SUPPORTING_WM_CHECK", &check, 1) && check;
  if (!desk.manager) return desk;
  if (cardinals(d, root, "_NET_WORKAREA", area, 4)) desk.x = area[0], desk.y = area[1], desk.width = area[2], desk.height = area[3];
  if (cardinals(d, static_cast<Window>(w->id()), "_NET_FRAME_EXTENTS", frame, 4))
    desk.left = frame[0], desk.right = frame[1], desk.top = frame[2], desk.bottom = frame[3];
  return desk;
}

// Where the window lies on the screen, asked of the X server. A window
// manager takes the window after it is mapped and tells the toolkit its
// geometry then; on a loaded machine that comes after the toolkit's own
// events are handled. Until then the X server holds the size the window was
// created with (the toolkit's resizes of a top window go to the manager as
// requests; the save dialog read 500 x 300 in those runs, then 1375 x 825 a
// moment later), and the toolkit may lag behind the X server. The geometry
// counts once the manager has taken the window (WM_STATE), the toolkit's size
// is the one the X server has, and neither changes between two looks; a
// window that never gets there fails with what was seen last.
void settledOnScreen(FXWindow* w, int& x, int& y) {
  auto* d = static_cast<Display*>(testApp()->getDisplay());
  const Window id = static_cast<Window>(w->id());
  const bool underManager = deskOf(static_cast<FXTopWindow*>(w)).manager;
  long state = 0;
  int lastX = -1, lastY = -1;
  unsigned lastW = 0, lastH = 0;
  bool managed = false, agreed = false;
  for (int i = 0; i < 500; ++i) {  // 20 ms apart: 10 s at the most, on a very loaded machine
    settle();
    Window child, root;
    int gx, gy;
    unsigned gw, gh, border, depth;
    XTranslateCoordinates(d, id, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    XGetGeometry(d, id, &root, &gx, &gy, &gw, &gh, &border, &depth);
    managed = !underManager || cardinals(d, id, "WM_STATE", &state, 1);
    agreed = static_cast<int>(gw) == w->getWidth() && static_cast<int>(gh) == w->getHeight();
    if (managed && agreed && x == lastX && y == lastY && gw == lastW && gh == lastH) return;
    lastX = x, lastY = y, lastW = gw, lastH = gh;
    usleep(20000);
  }
  ADD_FAILURE() << w->getClassName() << " did not settle on the screen in 10 s: "
                << (managed ? "taken by the manager" : "not taken by the window manager (no WM_STATE)") << ", X "
                << lastW << " x " << lastH << " at " << lastX << "," << lastY << ", the toolkit " << w->getWidth()
                << " x " << w->getHeight() << (agreed ? "" : " (not the X server's size)");
}

TEST(WindowSize, LargerOfTheGivenSizeAndTheNaturalOneCappedAndCentredInTheWorkArea) {
  ShownWindow w;
  int x = 0, y = 0;
  settledOnScreen(w.get(), x, y);
  const Desk desk = deskOf(w.get());
  const long roomX = desk.width - desk.left - desk.right, roomY = desk.height - desk.top - desk.bottom;
  if (testFont() && std::string(testFont()) == "Sans,40") {
    EXPECT_EQ(w->getWidth(), 500) << "a small font keeps the given size";
    EXPECT_EQ(w->getHeight(), 570);
  } else {
    long width = std::max(500, w->scroller->contentWindow()->getDefaultWidth()), height = std::max(570, w->scroller->contentWindow()->getDefaultHeight());
    if (height > roomY) width += w->scroller->verticalScrollBar()->getDefaultWidth();  // room for the scroll bar
    if (width > roomX) height += w->scroller->horizontalScrollBar()->getDefaultHeight();
    EXPECT_EQ(w->getWidth(), std::min(roomX, width));
    EXPECT_EQ(w->getHeight(), std::min(roomY, height));
  }
  if (!testFont() && !std::getenv("MORVANE_TEST_XFT_DPI")) {
    // the toolkit's default font at 100 dpi: room for a title bar on a 1366 x 768 screen
    EXPECT_GT(w->getWidth(), 500) << "digits of 8 px ask for more than 500";
    EXPECT_LE(w->getWidth(), 1366);
    EXPECT_LE(w->getHeight(), 768 - 40);
  }
  EXPECT_EQ(x, desk.x + desk.left + (roomX - w->getWidth()) / 2);
  EXPECT_EQ(y, desk.y + desk.top + (roomY - w->getHeight()) / 2);
}

// Under a window manager: the window where the screen shows it, with its
// frame and title bar, lies inside the work area.
TEST(WindowSize, WindowAndItsFrameInsideTheWorkArea) {
  ShownWindow w;
  settle();
  const Desk desk = deskOf(w.get());
  if (!desk.manager) GTEST_SKIP() << "no window manager: runs under MORVANE_TEST_WM";
  int x = 0, y = 0;
  settledOnScreen(w.get(), x, y);
  EXPECT_GT(desk.top, 0) << "the manager framed the window with a title bar";
  EXPECT_GE(x - desk.left, desk.x);
  EXPECT_GE(y - desk.top, desk.y) << "the title bar is on the screen";
  EXPECT_LE(x + w->getWidth() + desk.right, desk.x + desk.width);
  EXPECT_LE(y + w->getHeight() + desk.bottom, desk.y + desk.height);
}


// The rows of a widget's inside (its frame and padding left out) that hold
// ink: pixels darker than mid-grey, as a digit's antialiased strokes are.
int inkRows(FXTextField* field) {
  settle();
  auto* d = static_cast<Display*>(testApp()->getDisplay());
  const int inset = field->getBorderWidth() + field->getPadLeft();
  const int w = field->getWidth() - 2 * inset, h = field->getHeight() - 2 * inset;
  XImage* image = XGetImage(d, static_cast<Window>(field->id()), inset, inset, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  int rows = 0;
  for (int y = 0; image && y < h; ++y) {
    bool ink = false;
    for (int x = 0; x < w && !ink; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      ink = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128;
    }
    rows += ink;
  }
  if (image) XDestroyImage(image);
  return rows;
}

// Under the desktop's Xft.dpi (set with xrdb on the test's own X server, as
// desktops set it), the digits are as tall as that resolution makes a 9 pt
// font, and the radio balls grow with them.
TEST(WindowSize, DigitsAndRadioBallsAtTheDesktopsScale) {
  const char* dpiSetting = std::getenv("MORVANE_TEST_XFT_DPI");
  if (!dpiSetting) GTEST_SKIP() << "no Xft.dpi set for this run";
  const int dpi = std::atoi(dpiSetting);
  ShownWindow w;
  updateInterface();
  const int digit = inkRows(fieldOf(w.get(), "L ref"));  // "1", a digit's full height
  const double pixelSize = 12.5 * std::max(dpi, 100) / 100;  // "Sans,90" at the toolkit's 100 dpi, scaled
  std::printf("Xft.dpi %d: digits %d px high, font %.1f px\n", dpi, digit, pixelSize);
  EXPECT_GE(digit, 0.65 * pixelSize) << dpi;
  EXPECT_LE(digit, 0.80 * pixelSize) << dpi;
  FocusRadioButton* radio = nullptr;
  forEachWidget(w.get(), [&radio](FXWindow* c) {
    if (!radio) radio = dynamic_cast<FocusRadioButton*>(c);
  });
  ASSERT_NE(radio, nullptr);
  EXPECT_GE(radio->ballSize(), 12 * std::max(dpi, 100) / 100 - 1) << "the ball grows with the text";
  EXPECT_GE(radio->getHeight(), radio->ballSize());
}

// What the save dialog showed when it came up.
struct SeenDialog {
  FXint width = 0, height = 0, rows = 0;  // rows of files in sight
};

void lookAtTheSaveDialog(void* data) {
  auto* dialog = shownOrLookAgain<FXFileDialog>(lookAtTheSaveDialog, data);
  if (!dialog) return;
  auto* seen = static_cast<SeenDialog*>(data);
  int x = 0, y = 0;
  settledOnScreen(dialog, x, y);  // the size the user sees, once the manager has given it
  seen->width = dialog->getWidth();
  seen->height = dialog->getHeight();
  forEachWidget(dialog, [seen](FXWindow* w) {
    if (auto* files = dynamic_cast<FXFileList*>(w); files && files->getItemHeight() > 1)
      seen->rows = (files->getViewportHeight() - files->getHeader()->getHeight()) / files->getItemHeight();
  });
  dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);
}

// The save dialog opens grown with the font, at the desktop's scale or the
// user's font, within the work area: as many rows of files as at 96 dpi.
TEST(WindowSize, TheSaveDialogAtTheFontsScale) {
  ShownWindow w;
  SeenDialog seen;
  const WorkArea area = workAreaFor(w.get());
  afterDelay(20, lookAtTheSaveDialog, &seen);
  saveReportAs(w.get(), w->flowCase, w->refinementTable);
  const FXFont* font = testApp()->getNormalFont();
  std::printf("save dialog %d x %d, %d rows of files\n", seen.width, seen.height, seen.rows);
  EXPECT_EQ(seen.width, std::min(scaledToFont(font, 500), area.roomWidth()));
  EXPECT_EQ(seen.height, std::min(scaledToFont(font, 300), area.roomHeight()));
  EXPECT_GE(seen.rows, 8);
}

}  // namespace
