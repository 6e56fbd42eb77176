// glibc's de_DE.UTF-8, built into a scratch folder from the machine's
// locale sources, so that no installed locale is needed.
#include "comma_locale.h"

#include <clocale>
#include <cstdlib>

#include "scratch_folder.h"

std::string useCommaLocale() {
  static ScratchFolder locales;  // removed at exit, after the locale's last use
  if (!locales.made()) return "no scratch folder";
  const std::string build = "localedef -i de_DE -f UTF-8 " + locales.path("de_DE.UTF-8") + " >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) return "localedef or the de_DE locale source is not on this machine";
  setenv("LOCPATH", locales.folder.c_str(), 1);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return "the built de_DE.UTF-8 locale does not load";
  return "";
}

void leaveCommaLocale() {
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}
