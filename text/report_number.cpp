#include "report_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDigits = 6;              // significant digits written
constexpr int kExactDigits = 17;        // digits the value is first rounded to
constexpr int kMinExponent = -4;        // smallest exponent in positional form
constexpr int kMaxExponent = 5;         // largest exponent in positional form
constexpr int kExponentWidth = 3;       // exponent digits at the least

constexpr std::uint64_t kSignBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x0008000000000000u;
constexpr std::uint64_t kFraction = 0x000FFFFFFFFFFFFFu;

std::string nonFinite(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits & kSignBit) != 0;
  const std::uint64_t fraction = bits & kFraction;
  const char* name;
  if (fraction == 0)
    name = "1.#INF";
  else if (negative && fraction == kQuietBit)
    return "-1.#IND";  // what 0/0, inf*0 and sqrt(-1) produce
  else if (fraction & kQuietBit)
    name = "1.#QNAN";
  else
    name = "1.#SNAN";
  return negative ? std::string("-") + name : std::string(name);
}

}  // namespace

std::string formatReportNumber(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0) return "0";  // negative zero too

  // The 17 significant digits of |value|, exact ties to even, as a correctly
  // rounding printf's "%.16e" gives them: "d.dddddddddddddddde-xx".
  char exact[32];
  const std::to_chars_result end =
      std::to_chars(exact, exact + sizeof exact, std::fabs(value), std::chars_format::scientific, kExactDigits - 1);
  *end.ptr = '\0';
  char digits[kExactDigits];
  digits[0] = exact[0];
  std::memcpy(digits + 1, exact + 2, kExactDigits - 1);
  int exponent = std::atoi(exact + kExactDigits + 2);

  // Cut after the sixth digit; a seventh digit of 5 or more raises the sixth.
  char kept[kDigits];
  std::memcpy(kept, digits, kDigits);
  if (digits[kDigits] >= '5') {
    int i = kDigits - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {  // 999999.5 -> 1000000: one more digit before the point
      kept[0] = '1';
      ++exponent;
    }
  }
  int last = kDigits;  // digits left once trailing zeros go
  while (last > 1 && kept[last - 1] == '0') --last;

  std::string out;
  if (value < 0) out += '-';
  if (exponent >= kMinExponent && exponent <= kMaxExponent) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(kept, last);
    } else {
      const int whole = exponent + 1;  // digits before the point
      for (int i = 0; i < whole; ++i) out += i < last ? kept[i] : '0';
      if (last > whole) {
        out += '.';
        out.append(kept + whole, last - whole);
      }
    }
  } else {
    out += kept[0];
    if (last > 1) {
      out += '.';
      out.append(kept + 1, last - 1);
    }
    std::string x = std::to_string(exponent < 0 ? -exponent : exponent);
    if (x.size() < static_cast<std::size_t>(kExponentWidth)) x.insert(0, kExponentWidth - x.size(), '0');
    out += exponent < 0 ? "e-" : "e+";
    out += x;
  }
  return out;
}
