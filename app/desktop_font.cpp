#include "desktop_font.h"

using namespace FX;

namespace {
// dpi: the desktop resolution at which the toolkit's default font reads as
// intended (the usual X11 and Windows resolution at 100 % scale)
constexpr FXint kDesignDpi = 96;
}  // namespace

void fitNormalFontToDesktop(FXApp* app) {
  FXRegistry& settings = app->reg();
  if (settings.existingEntry("SETTINGS", "normalfont") || settings.existingEntry("SETTINGS", "screenres")) return;
  const FXint dpi = desktopDpi(app);
  if (dpi <= kDesignDpi) return;
  FXFontDesc desc;
  app->getNormalFont()->getFontDesc(desc);
  desc.size = (desc.size * static_cast<FXuint>(dpi) + kDesignDpi / 2) / kDesignDpi;  // decipoints
  app->getNormalFont()->setFontDesc(desc);
}
