/*
 * Finds how many digits a double needs by writing it with numberText and reading it back, and
 * builds the width patterns for the same forms. The patterns must match what numberText writes, so
 * a change to a form there needs one here.
 */
#include "number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

std::string roundTripText(double value, int least) {
  constexpr int kMost = 17;  // significant digits that tell every double from its neighbours
  std::string text = numberText(value, least, NumberForm::General);
  for (int digits = least; std::isfinite(value) && digits < kMost; text = numberText(value, ++digits, NumberForm::General)) {
    double back = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    // Zero equals negative zero under ==, so the sign bit is compared as well. The 17-digit text
    // is returned without this check.
    if (read.ec == std::errc() && back == value && std::signbit(back) == std::signbit(value)) break;
  }
  return text;
}

std::vector<std::string> longestNumberTexts(int precision, NumberForm form, int integerDigits) {
  const std::string digits(static_cast<std::size_t>(precision > 0 ? precision : 0), 'W');
  switch (form) {
    case NumberForm::Fixed:
      return {"-" + std::string(static_cast<std::size_t>(integerDigits), 'W') + (precision > 0 ? "." + digits : ""),
              "-nan", "-inf"};
    case NumberForm::Exponent:
      return {"-W." + digits + "E+WWW", "-W." + digits + "E-WWW", "-NAN", "-INF"};
    case NumberForm::General: {
      // General needs a precision of at least 1: substr(1) throws on an empty string.
      const std::string after = digits.substr(1);  // one digit stands before the point
      return {"-W." + after + "E+WWW", "-W." + after + "E-WWW", "-0.000" + digits, "-NAN", "-INF"};
    }
  }
  return {};
}

std::string digitsAsW(std::string text) {
  for (char& c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) c = 'W';
  return text;
}
