#include "work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <ctime>

using namespace FX;

namespace {

constexpr int kFrameWaits = 40;             // asks for the frame's size at most ...
constexpr long kFrameWaitNs = 5'000'000;    // ... this often, 5 ms apart: 0.2 s at the most

// The long values of a window's property, or false where it has none.
bool longs(Display* d, Window w, const char* name, long* out, unsigned long count) {
  Atom type;
  int format;
  unsigned long items = 0, after;
  unsigned char* data = nullptr;
  const Atom atom = XInternAtom(d, name, True);
  if (atom == None || XGetWindowProperty(d, w, atom, 0, static_cast<long>(count), False, AnyPropertyType, &type,
                                         &format, &items, &after, &data) != Success)
    return false;
  const bool ok = data && format == 32 && items >= count;
  for (unsigned long i = 0; ok && i < count; ++i) out[i] = reinterpret_cast<long*>(data)[i];
  if (data) XFree(data);
  return ok;
}

// A window manager that follows the desktop conventions runs on this screen.
bool managerRuns(Display* d, Window root) {
  long check = 0;
  return longs(d, root, "_NET_SUPPORTING_WM_CHECK", &check, 1) && check != 0;
}

// The frame's size, as the manager answers a request for it before the window shows.
void frameOf(Display* d, Window root, Window w, WorkArea& area) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = w;
  request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  long extents[4];
  for (int i = 0; i < kFrameWaits; ++i) {
    XSync(d, False);
    if (longs(d, w, "_NET_FRAME_EXTENTS", extents, 4)) {
      area.left = static_cast<FXint>(extents[0]), area.right = static_cast<FXint>(extents[1]);
      area.top = static_cast<FXint>(extents[2]), area.bottom = static_cast<FXint>(extents[3]);
      return;
    }
    const timespec wait{0, kFrameWaitNs};
    nanosleep(&wait, nullptr);
  }
}

}  // namespace

WorkArea workAreaFor(FXTopWindow* window) {
  FXWindow* screen = window->getApp()->getRootWindow();
  WorkArea area;
  area.width = screen->getWidth();
  area.height = screen->getHeight();
  auto* d = static_cast<Display*>(window->getApp()->getDisplay());
  const Window root = DefaultRootWindow(d);
  if (!managerRuns(d, root)) return area;  // no manager: no frame, the whole screen
  long desktop = 0, work[4];
  longs(d, root, "_NET_CURRENT_DESKTOP", &desktop, 1);
  long all[4 * 32];
  if (desktop >= 0 && desktop < 32 && longs(d, root, "_NET_WORKAREA", all, static_cast<unsigned long>(4 * (desktop + 1)))) {
    for (int i = 0; i < 4; ++i) work[i] = all[4 * desktop + i];
    if (work[2] > 0 && work[3] > 0) {
      area.x = static_cast<FXint>(work[0]), area.y = static_cast<FXint>(work[1]);
      area.width = static_cast<FXint>(work[2]), area.height = static_cast<FXint>(work[3]);
    }
  }
  frameOf(d, root, static_cast<Window>(window->id()), area);
  return area;
}
