#include "user_locale.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "save/utf16_windows.h"

namespace {

// One of the user's locale texts in UTF-8, asked for its size first.
std::string localeText(LCTYPE what) {
  const int units = GetLocaleInfoW(LOCALE_USER_DEFAULT, what, nullptr, 0);
  if (units <= 0) return "";
  std::wstring text(static_cast<std::size_t>(units), L'\0');
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, what, &text[0], units) <= 0) return "";
  text.resize(static_cast<std::size_t>(units - 1));  // without the closing zero
  return utf16::toUtf8(text);
}

}  // namespace

NumberLocale userNumberLocale() {
  NumberLocale numbers;
  const std::string decimal = localeText(LOCALE_SDECIMAL);
  if (!decimal.empty()) numbers.decimalSign = decimal;
  numbers.groupSign = localeText(LOCALE_STHOUSAND);
  // group sizes as "3;2;0": from the decimal sign leftwards, a closing 0 repeating the last
  const std::string sizes = localeText(LOCALE_SGROUPING);
  for (std::size_t at = 0; at < sizes.size(); at = sizes.find(';', at) == std::string::npos ? sizes.size() : sizes.find(';', at) + 1) {
    const int size = std::atoi(sizes.c_str() + at);
    if (size <= 0) break;
    numbers.grouping.push_back(size);
  }
  return numbers;
}

// The toolkit gives the keys' text from their UTF-16 characters, in UTF-8.
std::string inUtf8(const std::string& systemText) { return systemText; }
