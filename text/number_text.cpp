#include "number_text.h"

#include <cctype>

std::vector<std::string> longestNumberTexts(int precision, NumberForm form, int integerDigits) {
  const std::string digits(static_cast<std::size_t>(precision > 0 ? precision : 0), 'W');
  switch (form) {
    case NumberForm::Fixed:
      return {"-" + std::string(static_cast<std::size_t>(integerDigits), 'W') + (precision > 0 ? "." + digits : ""),
              "-nan", "-inf"};
    case NumberForm::Exponent:
      return {"-W." + digits + "E+WWW", "-W." + digits + "E-WWW", "-NAN", "-INF"};
    case NumberForm::General: {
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
