// The window icon as the bytes of a Windows icon (ICO) file, made at build
// time from resources/icons/morvane_icon.xpm.
#pragma once

extern const unsigned char morvaneIconIco[];
