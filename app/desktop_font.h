// The toolkit's normal font at the desktop's scale. The toolkit sizes its
// X11 fonts for a 100 dpi screen whatever the desktop says, so on a HiDPI
// desktop its text is tiny; a font or resolution the user chose in the
// toolkit's settings stays.
#pragma once

#include <fx.h>

// The desktop's resolution, dots per inch, or 0 where the toolkit already
// sizes its fonts from it: on X11 the Xft.dpi resource (what desktops set
// for X11 programs), else the screen's size in pixels and millimetres.
FX::FXint desktopDpi(FX::FXApp* app);

// Where the user set neither a normal font nor a screen resolution in the
// toolkit's settings, grows the normal font by desktopDpi / 100; never
// shrinks it. Call after init, before create.
void fitNormalFontToDesktop(FX::FXApp* app);

// A size in pixels made for the toolkit's default font (12 px of ascent at
// 96 dpi), grown in proportion with a font whose ascent is larger: at the
// desktop's scale, or as the user set it. font must exist (created).
FX::FXint scaledToFont(const FX::FXFont* font, FX::FXint pixels);
