// What the window-size checks of each platform share.
#pragma once

#include <cstdlib>

// The font the toolkit's settings give for this run (MORVANE_TEST_FONT);
// null: the toolkit's default font.
inline const char* testFont() { return std::getenv("MORVANE_TEST_FONT"); }

// Writes the run's font into the test's own toolkit settings, before the
// toolkit starts.
void writeFontSetting();
