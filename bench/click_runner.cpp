// What the user sees of a Compute: from a real click on the button (the
// release of a mouse button sent through XTest) to the last repaint of the
// window that follows it (the X DAMAGE extension's reports), for the
// program's window and a bare FOX window whose button refreshes as many
// fields. Rounds of clicks alternate between the two in a shuffled order, a
// fresh process each round; the medians, their spread and the ratio are
// printed with the damage each click caused. With --typed, each click comes
// after a new number typed into one field (the program's Reynolds number),
// as a user works: what is measured is still the click.
// usage: click_runner [--typed] PROGRAM BARE [ROUNDS [CLICKS]]
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 150;       // no repaint for this long: the click's drawing is over
constexpr int kSettleMs = 400;      // ... and after start-up
constexpr unsigned kSeed = 20261216;  // the order of the rounds: the same every run

struct Click {
  double ms;        // release to the last repaint
  int events;       // damage reports
  long pixels;      // their area
};

struct Program {
  pid_t pid = -1;
  Window button = 0, field = 0;
};

bool typedClicks = false;  // --typed

Program start(const char* binary) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  Program p;
  p.pid = fork();
  if (p.pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(binary, binary, typedClicks ? "--typed" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char line[64] = {0};
  FILE* from = fdopen(out[0], "r");
  if (!from || !std::fgets(line, sizeof line, from)) {
    std::fprintf(stderr, "%s printed no button\n", binary);
    std::exit(1);
  }
  fclose(from);
  char* rest = nullptr;
  p.button = static_cast<Window>(std::strtoul(line, &rest, 10));
  p.field = static_cast<Window>(std::strtoul(rest, nullptr, 10));
  return p;
}

void stop(Program& p) {
  kill(p.pid, SIGTERM);
  waitpid(p.pid, nullptr, 0);
}

// Takes damage reports until none has come for quiet ms; returns the time of the last.
Clock::time_point drain(Display* d, int damageEvent, int quietMs, int& events, long& pixels) {
  Clock::time_point last = Clock::now();
  const int fd = ConnectionNumber(d);
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == damageEvent + XDamageNotify) {
        const auto* n = reinterpret_cast<XDamageNotifyEvent*>(&e);
        last = Clock::now();
        ++events;
        pixels += static_cast<long>(n->area.width) * n->area.height;
        if (std::getenv("CLICK_DUMP")) std::fprintf(stderr, "%d,%d %dx%d\n", n->area.x, n->area.y, n->area.width, n->area.height);
      }
    }
    const auto left = std::chrono::milliseconds(quietMs) - (Clock::now() - last);
    if (left <= Clock::duration::zero()) return last;
    timeval wait{0, static_cast<suseconds_t>(std::chrono::duration_cast<std::chrono::microseconds>(left).count())};
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    select(fd + 1, &read, nullptr, nullptr, &wait);
  }
}

// The pointer to the middle of w.
void pointAt(Display* d, Window w) {
  int x = 0, y = 0;
  Window child;
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  XTranslateCoordinates(d, w, DefaultRootWindow(d), a.width / 2, a.height / 2, &x, &y, &child);
  XTestFakeMotionEvent(d, -1, x, y, 0);
}

void press(Display* d, KeySym sym, bool withControl = false) {
  const KeyCode control = XKeysymToKeycode(d, XK_Control_L), key = XKeysymToKeycode(d, sym);
  if (withControl) XTestFakeKeyEvent(d, control, True, 0);
  XTestFakeKeyEvent(d, key, True, 0);
  XTestFakeKeyEvent(d, key, False, 0);
  if (withControl) XTestFakeKeyEvent(d, control, False, 0);
}

// A new number typed over the field's text, as a user types it: a click
// into the field, Ctrl+A, the digits (5000000 and 6000000 in turn).
void typeNumber(Display* d, Window field, int i) {
  pointAt(d, field);
  XTestFakeButtonEvent(d, 1, True, 0);
  XTestFakeButtonEvent(d, 1, False, 0);
  press(d, XK_a, true);
  press(d, i % 2 ? XK_5 : XK_6);
  for (int z = 0; z < 6; ++z) press(d, XK_0);
  XSync(d, False);
}

std::vector<Click> round(Display* d, int damageEvent, const char* binary, int clicks) {
  Program p = start(binary);
  const Window root = DefaultRootWindow(d);  // whose damage is every repaint
  // the screen's damage: every repaint of the window and its widgets
  const Damage damage = XDamageCreate(d, root, XDamageReportRawRectangles);
  int events = 0;
  long pixels = 0;
  drain(d, damageEvent, kSettleMs, events, pixels);  // the window up and drawn
  std::vector<Click> out;
  for (int i = 0; i < clicks; ++i) {
    if (typedClicks) {
      typeNumber(d, p.field, i);
      drain(d, damageEvent, kQuietMs, events, pixels);  // the number typed, the results faded
    }
    if (i == 0 || typedClicks) {
      pointAt(d, p.button);
      XSync(d, False);
      drain(d, damageEvent, kQuietMs, events, pixels);  // the button lit under the pointer
    }
    XTestFakeButtonEvent(d, 1, True, 0);
    XSync(d, False);
    drain(d, damageEvent, kQuietMs, events, pixels);  // the button drawn pressed
    events = 0, pixels = 0;
    XTestFakeButtonEvent(d, 1, False, 0);  // the release runs the command
    XSync(d, False);
    const Clock::time_point released = Clock::now();
    const Clock::time_point last = drain(d, damageEvent, kQuietMs, events, pixels);
    out.push_back({std::max(0.0, std::chrono::duration<double, std::milli>(last - released).count()), events, pixels});
  }
  XDamageDestroy(d, damage);
  stop(p);
  return out;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

}  // namespace

int main(int argc, char* argv[]) {
  typedClicks = argc > 1 && std::string(argv[1]) == "--typed";
  if (typedClicks) --argc, ++argv;
  if (argc < 3) {
    std::fprintf(stderr, "usage: click_runner [--typed] PROGRAM BARE [ROUNDS [CLICKS]]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 20, clicks = argc > 4 ? std::atoi(argv[4]) : 5;
  Display* d = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0, xtest = 0, major = 0, minor = 0;
  if (!d || !XDamageQueryExtension(d, &damageEvent, &damageError) ||
      !XTestQueryExtension(d, &xtest, &xtest, &major, &minor)) {
    std::fprintf(stderr, "click_runner needs an X server with DAMAGE and XTEST\n");
    return 1;
  }
  std::vector<int> order;
  for (int r = 0; r < rounds; ++r) order.push_back(0), order.push_back(1);
  std::shuffle(order.begin(), order.end(), std::mt19937(kSeed));
  std::vector<Click> results[2];
  for (int which : order)
    for (const Click& c : round(d, damageEvent, argv[1 + which], clicks)) results[which].push_back(c);

  std::printf("A click on the button to the last repaint%s, %d rounds x %d clicks each, shuffled\n\n",
              typedClicks ? ", after one number typed" : "", rounds, clicks);
  std::printf("| window | median (ms) | 10th to 90th percentile (ms) | damage reports a click (median) | "
              "pixels painted a click (median) |\n|---|---|---|---|---|\n");
  double medians[2];
  const char* names[2] = {"program", "bare FOX window"};
  for (int w = 0; w < 2; ++w) {
    std::vector<double> ms, events, pixels;
    for (const Click& c : results[w]) ms.push_back(c.ms), events.push_back(c.events), pixels.push_back(static_cast<double>(c.pixels));
    medians[w] = quantile(ms, 0.5);
    std::printf("| %s | %.2f | %.2f to %.2f | %.0f | %.0f |\n", names[w], medians[w], quantile(ms, 0.1),
                quantile(ms, 0.9), quantile(events, 0.5), quantile(pixels, 0.5));
  }
  std::printf("\nprogram / bare: %.2f\n", medians[0] / medians[1]);
  XCloseDisplay(d);
  return 0;
}
