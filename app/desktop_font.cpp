#include "desktop_font.h"

using namespace FX;

namespace {
// dpi: the screen the toolkit sizes its X11 fonts for (its "screenres"
// setting, 100 unless the user sets it)
constexpr FXint kDesignDpi = 100;
constexpr FXint kToolkitFontAscent = 12;  // pixels: its default font's ascent at 96 dpi, which its sizes suit
}  // namespace

FXint scaledToFont(const FXFont* font, FXint pixels) {
  const FXint ascent = font ? font->getFontAscent() : kToolkitFontAscent;
  return ascent <= kToolkitFontAscent ? pixels : pixels * ascent / kToolkitFontAscent;
}

void fitNormalFontToDesktop(FXApp* app) {
  FXRegistry& settings = app->reg();
  if (settings.existingEntry("SETTINGS", "normalfont") || settings.existingEntry("SETTINGS", "screenres")) return;
  const FXint dpi = desktopDpi(app);
  if (dpi <= kDesignDpi) return;
  FXFontDesc desc;
  app->getNormalFont()->getFontDesc(desc);
  desc.size = static_cast<FXushort>((desc.size * dpi + kDesignDpi / 2) / kDesignDpi);  // decipoints
  app->getNormalFont()->setFontDesc(desc);
}
