// The window icon as the bytes of a Windows icon (ICO) file, produced at build
// time from resources/morvane_icon.txt.
#pragma once

extern const unsigned char morvaneIconIco[];
extern const unsigned int morvaneIconIcoSize;
