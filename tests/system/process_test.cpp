// The program as a process on the test's own X server: its command line, and
// closing its window as a window manager's close button does.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
// Xlib after gtest: it defines None as a macro.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* kTitle = "Morvane for CFD codes (KVOR)";
constexpr auto kPatience = std::chrono::seconds(150);  // a bound for a busy machine, not a patience: every wait ends at its event

pid_t start(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    const char* installed = std::getenv("MORVANE_BINARY");  // an installed program, when checking a package
    static std::string program = installed ? installed : MORVANE_BINARY;
    argv.push_back(&program[0]);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit code, or -1 if the process did not end in time (it is then killed).
int exitCode(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class Server {
 public:
  Server() : display(XOpenDisplay(nullptr)) {}
  ~Server() {
    if (display) XCloseDisplay(display);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  Display* const display;

  // The top-level window with the program's title, once it is mapped.
  Window waitForWindow() {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
      Window root, parent, *children = nullptr;
      unsigned n = 0;
      XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n);
      Window found = 0;
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == kTitle &&
            XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
        if (name) XFree(name);
      }
      if (children) XFree(children);
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }

  // What a window manager sends when the user presses the close button.
  void closeAsWindowManager(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, w, False, NoEventMask, &e);
    XSync(display, False);
  }

  bool speaksDeleteProtocol(Window w) {
    Atom* protocols = nullptr;
    int n = 0;
    bool found = false;
    const Atom del = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (XGetWMProtocols(display, w, &protocols, &n)) {
      for (int i = 0; i < n; ++i) found = found || protocols[i] == del;
      XFree(protocols);
    }
    return found;
  }
};

struct Invocation {
  const char* name;
  std::vector<std::string> args;
};

TEST(Process, OpensItsWindowWhateverExtraWordsAndClosingEndsWithZero) {
  const std::vector<Invocation> runs = {
      {"no arguments", {}},
      {"extra words", {"report.out", "--verbose", "-x", "42"}},
  };
  Server x;
  ASSERT_NE(x.display, nullptr);
  for (const Invocation& run : runs) {
    const pid_t pid = start(run.args);
    const Window w = x.waitForWindow();
    ASSERT_NE(w, 0u) << run.name;
    XWindowAttributes a;
    XGetWindowAttributes(x.display, w, &a);
    EXPECT_GE(a.width, 500) << run.name;   // or the content's natural size
    EXPECT_GE(a.height, 570) << run.name;
    EXPECT_TRUE(x.speaksDeleteProtocol(w)) << run.name;
    x.closeAsWindowManager(w);
    EXPECT_EQ(exitCode(pid), 0) << run.name;
  }
}

// Centred on a screen without a window manager, where no frame is drawn
// around it. (The Windows program, under Wine, centres the frame Windows
// would draw, which Wine shows only under a window manager.)
TEST(Process, OpensCentredOnTheScreen) {
  Server x;
  ASSERT_NE(x.display, nullptr);
  const pid_t pid = start({});
  const Window w = x.waitForWindow();
  ASSERT_NE(w, 0u);
  XWindowAttributes a;
  XGetWindowAttributes(x.display, w, &a);
  EXPECT_EQ(a.x, (DisplayWidth(x.display, 0) - a.width) / 2);
  EXPECT_EQ(a.y, (DisplayHeight(x.display, 0) - a.height) / 2);
  x.closeAsWindowManager(w);
  EXPECT_EQ(exitCode(pid), 0);
}

TEST(Process, ToolkitOptionWithoutValidValueEndsWithOne) {
  const std::vector<Invocation> runs = {
      {"-maxcolors without value", {"-maxcolors"}},
      {"-tracelevel without value", {"-tracelevel"}},
      {"-maxcolors below 2", {"-maxcolors", "1"}},
      {"-maxcolors above 256", {"-maxcolors", "257"}},
      {"-im without value", {"-im"}},
      {"-is without value", {"-is"}},
      {"-display without value", {"-display"}},
  };
  for (const Invocation& run : runs) EXPECT_EQ(exitCode(start(run.args)), 1) << run.name;
}

}  // namespace
