#include "user_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstring>

NumberLocale userNumberLocale() {
  NumberLocale numbers;
  // a locale object of its own: the process's locale stays as it is
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return numbers;  // a locale the system lacks: the C form
  if (*nl_langinfo_l(RADIXCHAR, user)) numbers.decimalSign = nl_langinfo_l(RADIXCHAR, user);
  numbers.groupSign = nl_langinfo_l(THOUSEP, user);
  // group sizes, one byte each, ended by 0 (the last repeats) or CHAR_MAX (no more groups)
  for (const char* size = nl_langinfo_l(GROUPING, user); *size > 0 && *size < CHAR_MAX; ++size)
    numbers.grouping.push_back(*size);
  freelocale(user);
  return numbers;
}
