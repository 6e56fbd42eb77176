// The program's start-up as a process: its own window, built by the same code
// the program runs, ending right after the first complete draw.
#include <fx.h>

#include "app/morvane.h"
#include "first_draw_exit.h"

int main(int argc, char* argv[]) {
  FX::FXApp application("Morvane", "FOX Morvane");
  application.init(argc, argv);
  new FirstDrawExit<Morvane>(&application);
  application.create();
  return application.run();
}
