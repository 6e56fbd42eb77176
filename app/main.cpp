// Morvane: reference values of a flow case for the input of a CFD run.
#include <fx.h>

#include "desktop_font.h"
#include "morvane.h"
#include "number_field.h"
#include "user_locale.h"

int main(int argc, char* argv[]) {
  FX::FXApp application("Morvane", "FOX Morvane");  // keys the toolkit's settings
  application.init(argc, argv);                     // takes the toolkit's own options
  fitNormalFontToDesktop(&application);             // before any widget takes the font
  NumberField::setLocale(userNumberLocale());
  new Morvane(&application);                        // owned by the toolkit
  application.create();
  return application.run();
}
