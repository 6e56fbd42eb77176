#include "user_locale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// text in codeset as UTF-8; the C locale's ASCII read as Latin-1, which X
// and glibc give for its bytes above 127.
std::string fromCodeset(const std::string& text, std::string codeset) {
  if (codeset == "UTF-8") return text;
  if (codeset == "ANSI_X3.4-1968" || codeset.empty()) codeset = "ISO-8859-1";
  iconv_t convert = iconv_open("UTF-8", codeset.c_str());
  if (convert == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out;
  char* in = const_cast<char*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    char buffer[256];
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(convert, &in, &left, &to, &room);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {  // a byte of no character, or cut short
      out += "\xEF\xBF\xBD";
      ++in;
      --left;
    }
  }
  iconv_close(convert);
  return out;
}

}  // namespace

std::string inUtf8(const std::string& systemText) {
  for (char c : systemText)
    if (static_cast<unsigned char>(c) >= 0x80) return fromCodeset(systemText, nl_langinfo(CODESET));
  return systemText;
}

NumberLocale userNumberLocale() {
  NumberLocale numbers;
  // a locale object of its own: the process's locale stays as it is
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return numbers;  // a locale the system lacks: the C form
  // its character set too, in which the signs are written (LC_CTYPE of the same name)
  if (locale_t named = newlocale(LC_CTYPE_MASK, nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), user), user))
    user = named;
  // the signs in the locale's own codeset, as UTF-8
  const std::string codeset = nl_langinfo_l(CODESET, user);
  if (*nl_langinfo_l(RADIXCHAR, user)) numbers.decimalSign = fromCodeset(nl_langinfo_l(RADIXCHAR, user), codeset);
  numbers.groupSign = fromCodeset(nl_langinfo_l(THOUSEP, user), codeset);
  // group sizes, one byte each, ended by 0 (the last repeats) or CHAR_MAX (no more groups)
  for (const char* size = nl_langinfo_l(GROUPING, user); *size > 0 && *size < CHAR_MAX; ++size)
    numbers.grouping.push_back(*size);
  freelocale(user);
  return numbers;
}
