// The system's own German locale.
#include "comma_locale.h"

#include <clocale>

std::string useCommaLocale() {
  return std::setlocale(LC_NUMERIC, "German_Germany.1252") ? "" : "no German locale on this system";
}

void leaveCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
