// glibc's printf: exact digits, rounded to nearest with exact ties to even,
// the same as the C++ library's conversion gives. The toolkit writes its own
// numbers with it, so the window's first numbers bring no conversion code of
// their own into memory (the C++ library's costs about 340 KiB at start).
#include "number_text.h"

#include <cfloat>
#include <cstdio>

namespace {

// Characters beyond the digits after the point: a sign, DBL_MAX_10_EXP + 1
// digits before the point (the fixed form of the largest double), the point,
// "e+308" and the closing NUL.
constexpr int kMostOtherChars = 1 + DBL_MAX_10_EXP + 1 + 1 + 5 + 1;

}  // namespace

std::string numberText(double value, int precision, NumberForm form) {
  const char* format = form == NumberForm::Fixed ? "%.*f" : form == NumberForm::Exponent ? "%.*E" : "%.*G";
  std::string text(static_cast<std::size_t>(kMostOtherChars + (precision > 0 ? precision : 0)), '\0');
  const int length = std::snprintf(text.data(), text.size(), format, precision, value);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}
