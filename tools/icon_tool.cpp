// Build-time tool: turns an XPM pixel map of the icon into an image, pixel
// for pixel, read and written by the toolkit: the window's 32 x 32 ICO
// (fxsaveICO) from its map, and the desktop's small PNGs (fxsavePNG) from the
// maps drawn on their own pixel grids. The larger PNGs are rendered from the
// scalable icon, resources/icons/morvane.svg.
// usage: icon_tool MAP.xpm OUT.ico|OUT.png
#include <fx.h>
#include <FXPNGImage.h>  // fxsavePNG: not in fx.h

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_tool MAP.xpm OUT.ico|OUT.png\n");
    return 2;
  }
  FX::FXColor* pixels = nullptr;
  FX::FXint width = 0, height = 0;
  FX::FXFileStream in;
  if (!in.open(argv[1], FX::FXStreamLoad) || !FX::fxloadXPM(in, pixels, width, height)) {
    std::fprintf(stderr, "icon_tool: cannot read the pixel map %s\n", argv[1]);
    return 1;
  }
  const std::string out = argv[2];
  const bool ico = out.size() > 4 && out.compare(out.size() - 4, 4, ".ico") == 0;
  FX::FXFileStream store;
  const bool saved = store.open(argv[2], FX::FXStreamSave) &&
                     (ico ? FX::fxsaveICO(store, pixels, width, height) : FX::fxsavePNG(store, pixels, width, height)) &&
                     store.close();
  FX::fxfree(reinterpret_cast<void**>(&pixels));
  if (!saved) {
    std::fprintf(stderr, "icon_tool: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
