#include "work_area.h"

#include <windows.h>

using namespace FX;

// The work area of the monitor the window is on (the screen less the task
// bar), and the frame that Windows draws around a window of its style.
WorkArea workAreaFor(FXTopWindow* window) {
  WorkArea area;
  const auto hwnd = static_cast<HWND>(window->id());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT work{};
  if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
    work = monitor.rcWork;
  else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = RECT{0, 0, window->getApp()->getRootWindow()->getWidth(), window->getApp()->getRootWindow()->getHeight()};
  area.x = work.left, area.y = work.top;
  area.width = work.right - work.left, area.height = work.bottom - work.top;
  // the frame around a client area of nothing: its left and top come out negative
  RECT frame{0, 0, 0, 0};
  if (AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), false /* no menu */,
                         static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)))) {
    area.left = -frame.left, area.top = -frame.top;
    area.right = frame.right, area.bottom = frame.bottom;
  }
  return area;
}
