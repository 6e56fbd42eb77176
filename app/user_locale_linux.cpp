#include "user_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

NumberLocale userNumberLocale() {
  NumberLocale numbers;
  // a locale object of its own: the process's locale stays as it is
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return numbers;  // a locale the system lacks: the C form
  numbers.decimalComma = std::strcmp(nl_langinfo_l(RADIXCHAR, user), ",") == 0;
  numbers.groupSign = nl_langinfo_l(THOUSEP, user);
  freelocale(user);
  return numbers;
}
