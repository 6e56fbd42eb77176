#include "user_locale.h"

#include <windows.h>

bool userWritesDecimalComma() {
  wchar_t symbol[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0) return false;
  return symbol[0] == L',' && symbol[1] == 0;
}
