#include "gui_support.h"

// The messages, then the idle steps (a layout, one widget's update each).
void settle() {
  for (int i = 0; i < 200; ++i) testApp()->runWhileEvents();
}
