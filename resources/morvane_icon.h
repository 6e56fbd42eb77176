// The window icon as the bytes of a Windows icon (ICO) file, made at build
// time from resources/morvane_icon.txt.
#pragma once

extern const unsigned char morvaneIconIco[];
