// Start-up of the yardstick: the bare FOX window (bare_window.h), built and
// started the way the program's window is, ending right after its first
// complete draw.
#include <fx.h>

#include "bare_window.h"
#include "first_draw_exit.h"

using namespace FX;

int main(int argc, char* argv[]) {
  FXApp application("Bare", "FOX Bare");
  application.init(argc, argv);
  new FirstDrawExit<bench::BareWindow>(&application);
  application.create();
  return application.run();
}
