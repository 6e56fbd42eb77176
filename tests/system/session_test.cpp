// A whole session of the program, run the way main runs it: start, ten
// Computes, a report through the save dialog, and closing the window as a
// window manager's close button does. Built to run under valgrind's memcheck.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "gui_support.h"
#include "scratch_folder.h"

using namespace FX;

namespace {

constexpr int kComputes = 10;

struct Session {
  TestWindow* window;
  bool saved = false;
};

void saveInDialog(void* data) {
  auto* session = static_cast<Session*>(data);
  auto* dialog = shownTopWindow<FXFileDialog>();
  if (!dialog) return afterDelay(20, saveInDialog, data);
  settle();
  clickOn(fieldOf(dialog, "File Name:"));
  pressWith("Control_L", "a");  // the proposed name, typed over
  typeText("session.out");
  pressKey("Return");
  session->saved = true;
}

void runSession(void* data) {
  auto* session = static_cast<Session*>(data);
  settle();
  for (int i = 0; i < kComputes; ++i) {
    session->window->flowCase.mach = 0.5 + 0.05 * i;
    clickOn(session->window->computeButton);
    updateInterface();
  }
  afterDelay(20, saveInDialog, data);
  clickOn(session->window->outputButton);
  closeAsWindowManager(session->window);
}

}  // namespace

int main(int argc, char* argv[]) {
  ScratchFolder scratch;  // the working folder, where the dialog opens
  if (!scratch.made() || chdir(scratch.folder.c_str()) != 0) return 2;

  int code;
  {
    FXApp application("Morvane", "FOX Morvane");
    application.init(argc, argv);
    Session session{new TestWindow(&application)};
    application.create();
    setTestApp(&application);
    afterDelay(50, runSession, &session);
    code = application.run();
    if (!session.saved) code = 3;
  }

  const bool written = readFile("session.out").find(" Mach = 0.95\r\n") != std::string::npos;  // the tenth Compute's
  std::printf("session: exit code %d, report %s\n", code, written ? "written" : "missing");
  if (chdir("/") != 0) return 2;
  return code == 0 && written ? 0 : 1;
}
