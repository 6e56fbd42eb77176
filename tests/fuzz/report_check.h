// Checks of a report number taken from outside the report's code: the
// spelling of a non-finite value from its bits, and for a finite one the form
// of the text and its distance from the value, measured in long double (whose
// range holds every subnormal double as a normal number) against a unit taken
// from the text's own decimal exponent, never from a logarithm of the value.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace reportcheck {

// "1.#INF", "-1.#INF"; "-1.#IND" for the indefinite NaN that invalid
// operations give (sign set, only the quiet bit in the fraction); else
// "1.#QNAN" or "1.#SNAN", with "-" when the sign bit is set.
inline std::string nonFiniteSpelling(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = bits >> 63;
  const std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFFu;
  constexpr std::uint64_t quiet = 0x0008000000000000u;
  const std::string name = fraction == 0                     ? "1.#INF"
                           : negative && fraction == quiet   ? "1.#IND"
                           : (fraction & quiet) != 0         ? "1.#QNAN"
                                                             : "1.#SNAN";
  return negative ? "-" + name : name;
}

// A finite report number taken apart: [-]mantissa[e(+|-)ddd].
struct Parsed {
  bool negative = false;
  std::string digits;     // from the first non-zero digit on ("100000" keeps its zeros)
  int exponent = 0;       // decimal exponent of the first significant digit
  bool exponentForm = false;
};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// False when the text is not a well-formed report number of six digits at
// most: no trailing zeros after a point, no point without digits after it,
// an exponent of a sign and three digits at least, positional form exactly
// for exponents -4 to 5.
inline bool parse(const std::string& text, Parsed& p) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') p.negative = true, ++i;
  const std::size_t mantissaStart = i;
  std::string intPart, fracPart;
  while (i < text.size() && isDigit(text[i])) intPart += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) fracPart += text[i++];
    if (fracPart.empty() || fracPart.back() == '0') return false;
  }
  if (intPart.empty() || i == mantissaStart) return false;
  if (intPart.size() > 1 && intPart[0] == '0') return false;
  int written = 0;  // exponent given after the 'e'
  if (i < text.size() && text[i] == 'e') {
    p.exponentForm = true;
    ++i;
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
    const bool minus = text[i++] == '-';
    const std::string e = text.substr(i);
    if (e.size() < 3 || e.find_first_not_of("0123456789") != std::string::npos) return false;
    if (e.size() > 3 && e[0] == '0') return false;
    written = std::atoi(e.c_str()) * (minus ? -1 : 1);
    i = text.size();
    if (intPart.size() != 1 || intPart == "0") return false;  // d[.ddddd]e...
  }
  if (i != text.size()) return false;
  const std::string all = intPart + fracPart;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return false;  // zero is "0" and checked apart
  p.digits = all.substr(first);
  if (p.digits.size() > 6) return false;
  p.exponent = p.exponentForm ? written : static_cast<int>(intPart.size()) - 1 - static_cast<int>(first);
  const bool positional = p.exponent >= -4 && p.exponent <= 5;
  if (positional == p.exponentForm) return false;
  return true;
}

// The text is the report's spelling of v: for a finite v, v rounded to six
// significant digits, within half a unit of the sixth digit (and a hair for
// the first rounding to 17 digits).
inline bool readsBack(const std::string& text, double v) {
  if (!std::isfinite(v)) return text == nonFiniteSpelling(v);
  if (v == 0) return text == "0";
  Parsed p;
  if (!parse(text, p) || p.negative != (v < 0)) return false;
  const long double back = std::strtold(text.c_str(), nullptr);
  const long double value = v;
  // A text that is a power of ten may come from below it, where the sixth
  // digit is one place further down.
  const bool powerOfTen = p.digits[0] == '1' && p.digits.find_first_not_of('0', 1) == std::string::npos;
  const bool fromBelow = powerOfTen && std::fabs(value) < std::fabs(back);
  const long double unit = std::pow(10.0L, static_cast<long double>(p.exponent - (fromBelow ? 6 : 5)));
  return std::fabs(back - value) <= unit * (0.5L + 1e-9L);
}

}  // namespace reportcheck
