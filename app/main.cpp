// Morvane: reference values of a flow case for the input of a CFD run.
#include <fx.h>

#include "morvane.h"

int main(int argc, char* argv[]) {
  FX::FXApp application("Morvane", "FOX Morvane");  // keys the toolkit's settings
  application.init(argc, argv);                     // takes the toolkit's own options
  new Morvane(&application);                        // owned by the toolkit
  application.create();
  return application.run();
}
