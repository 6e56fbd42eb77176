// The C++ library's conversion: exact digits, rounded to nearest with exact
// ties to even, where the C library's printf is not exact.
#include "number_text.h"

#include <cctype>
#include <cfloat>
#include <charconv>

namespace {

// Characters beyond the digits after the point: a sign, DBL_MAX_10_EXP + 1
// digits before the point (the fixed form of the largest double), the point,
// and "e+308".
constexpr int kMostOtherChars = 1 + DBL_MAX_10_EXP + 1 + 1 + 5;

std::chars_format formatOf(NumberForm form) {
  switch (form) {
    case NumberForm::Fixed: return std::chars_format::fixed;
    case NumberForm::Exponent: return std::chars_format::scientific;
    case NumberForm::General: break;
  }
  return std::chars_format::general;
}

}  // namespace

std::string numberText(double value, int precision, NumberForm form) {
  std::string text(static_cast<std::size_t>(kMostOtherChars + (precision > 0 ? precision : 0)), '\0');
  const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value, formatOf(form), precision);
  text.resize(static_cast<std::size_t>(end.ptr - text.data()));
  if (form != NumberForm::Fixed)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
