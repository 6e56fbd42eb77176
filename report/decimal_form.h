// Decimal texts of a double, worked out from its exact binary value, so that
// every platform writes the same digits: the forms "%.*f", "%.*E" and "%.*G"
// exactly as C99 and glibc write them (exact ties rounded to even, two
// exponent digits at the least, "inf", "INF", "nan", "NAN" with the sign of
// the value), and the digits the report's numbers start from.
#pragma once

#include <string>

enum class DecimalForm { Fixed, Exponent, General };  // "%.*f", "%.*E", "%.*G"

std::string decimalText(double value, int precision, DecimalForm form);

// A finite, nonzero |value| rounded to `count` significant digits, exact
// ties to even: |value| ~ 0.digits x 10^point, digits.size() == count.
struct SignificantDigits {
  std::string digits;
  int point = 0;
};
SignificantDigits significantDigits(double value, int count);
