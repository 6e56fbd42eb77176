// The lines the toolkit draws to show where a control is kept visible in
// the user's scheme: the frames of fields, panels and buttons, the ring and
// dot of a radio button, the table's grid, each at the outline contrast
// against what it stands on (table_colours.h). In the toolkit's own and
// other light schemes its colours have it already and stay; in a dark one
// its black and shadow lines vanish into the background.
#pragma once

#include <fx.h>

// For every widget under root, as built; call before create.
void keepOutlinesVisible(FX::FXWindow* root);
