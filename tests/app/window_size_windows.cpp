// Under Wine the window is checked in the system's font: the toolkit's
// settings stay as they are, and the size and place, which are read back
// from the X server, are checked on Linux only.
#include "window_size.h"

void writeFontSetting() {}
