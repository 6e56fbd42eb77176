#include "gui_support.h"

// Xlib after the toolkit: it defines None as a macro.
#include <X11/Xlib.h>

// runWhileEvents stops at every Expose (the toolkit keeps those for later
// repainting) and after each idle step (a chore such as a layout, one widget's
// update), so it is called until neither the connection nor the idle steps
// bring anything more.
void settle() {
  Display* d = static_cast<Display*>(testApp()->getDisplay());
  for (int round = 0; round < 1000; ++round) {
    XSync(d, False);
    for (int i = 0; i < 100000 && XEventsQueued(d, QueuedAfterFlush) > 0; ++i) testApp()->runWhileEvents();
    for (int i = 0; i < 5; ++i) testApp()->runWhileEvents();  // chores: layout, repaints
    XSync(d, False);
    if (XEventsQueued(d, QueuedAlready) == 0) break;
  }
}
