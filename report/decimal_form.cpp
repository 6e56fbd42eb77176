#include "decimal_form.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kLimbBase = 1000000000u;  // a limb holds nine decimal digits
constexpr int kTwoSteps = 31;                     // 2^31 and ...
constexpr int kFiveSteps = 13;                    // ... 5^13: the most a limb's step multiplies by
constexpr int kMinExponentDigits = 2;             // "E+05"
constexpr std::size_t kMostLimbs = 90;            // limbs of the longest exact expansion, 767 digits

// The exact decimal digits of a finite, nonzero |v|: |v| = 0.digits x 10^point.
// |v| = m x 2^e with m an integer of 53 bits at the most: for e >= 0 that is
// the integer m x 2^e; otherwise m x 5^-e, with the point -e digits from its end.
void exactDigits(double v, std::string& digits, int& point) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & 0x000FFFFFFFFFFFFFu;
  int e = -1074;  // subnormal
  if (biased) {
    m |= 0x0010000000000000u;
    e = biased - 1075;
  }
  // least significant first; 2^53 x 5^1074 has 767 digits, 2^1024 has 309
  std::uint32_t limb[kMostLimbs];
  std::size_t limbs = 0;
  for (; m; m /= kLimbBase) limb[limbs++] = static_cast<std::uint32_t>(m % kLimbBase);
  auto multiply = [&limb, &limbs](std::uint32_t k) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs; ++i) {
      const std::uint64_t x = std::uint64_t{limb[i]} * k + carry;
      limb[i] = static_cast<std::uint32_t>(x % kLimbBase);
      carry = x / kLimbBase;
    }
    for (; carry; carry /= kLimbBase) limb[limbs++] = static_cast<std::uint32_t>(carry % kLimbBase);
  };
  const int most = e > 0 ? kTwoSteps : kFiveSteps;
  for (int left = e > 0 ? e : -e; left > 0;) {
    const int step = left < most ? left : most;
    std::uint32_t k = 1;
    for (int i = 0; i < step; ++i) k *= e > 0 ? 2u : 5u;
    multiply(k);
    left -= step;
  }
  digits = std::to_string(limb[limbs - 1]);
  digits.reserve(digits.size() + 9 * (limbs - 1));
  for (std::size_t i = limbs - 1; i-- > 0;) {
    char part[9];
    std::uint32_t l = limb[i];
    for (int k = 8; k >= 0; --k, l /= 10) part[k] = static_cast<char>('0' + l % 10);
    digits.append(part, 9);
  }
  point = static_cast<int>(digits.size()) - (e < 0 ? -e : 0);
}

// The exact digits kept up to `keep` digits from the first (keep may be 0 or
// less: a position before the first digit), exact ties to even. Returns the
// kept digits as an integer's, one digit longer where rounding carried.
std::string roundedAt(const std::string& digits, int keep) {
  std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string();
  if (keep > 0) kept.resize(static_cast<std::size_t>(keep), '0');  // places past the exact digits are zeros
  const char next = keep >= 0 && static_cast<std::size_t>(keep) < digits.size() ? digits[static_cast<std::size_t>(keep)]
                                                                                  : '0';
  bool restNonZero = false;
  const std::size_t restFrom = keep >= 0 ? static_cast<std::size_t>(keep) + 1 : 0;
  for (std::size_t i = restFrom; i < digits.size() && !restNonZero; ++i) restNonZero = digits[i] != '0';
  const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
  const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++kept[static_cast<std::size_t>(i)];
    else
      kept.insert(kept.begin(), '1');
  }
  return kept;
}

std::string exponentText(int x) {
  std::string n = std::to_string(x < 0 ? -x : x);
  if (n.size() < static_cast<std::size_t>(kMinExponentDigits)) n.insert(0, kMinExponentDigits - n.size(), '0');
  return std::string(x < 0 ? "E-" : "E+") + n;
}

// The exact digits of a finite |v|, worked out once for every form of it.
struct Exact {
  bool zero;
  std::string digits;
  int point = 0;
  explicit Exact(double v) : zero(v == 0) {
    if (!zero) exactDigits(v, digits, point);
  }
};

// A nonzero exact value rounded to `count` significant digits: |v| ~ 0.digits x 10^point.
SignificantDigits roundedSignificant(const std::string& digits, int point, int count) {
  SignificantDigits s{roundedAt(digits, count), point};
  if (static_cast<int>(s.digits.size()) > count) {  // 9.99.. -> 10.0..: one place up
    s.digits.pop_back();
    ++s.point;
  }
  return s;
}

// "%.*f" of a finite |v|.
std::string fixedText(const Exact& v, int precision) {
  std::string r;
  if (v.zero) {
    r = "0";
  } else {
    r = roundedAt(v.digits, v.point + precision);  // the value is r x 10^-precision
    if (r.empty()) r = "0";
  }
  if (r.size() < static_cast<std::size_t>(precision) + 1) r.insert(0, static_cast<std::size_t>(precision) + 1 - r.size(), '0');
  if (precision > 0) r.insert(r.size() - static_cast<std::size_t>(precision), 1, '.');
  return r;
}

// "%.*E" of a finite |v|, and the decimal exponent written.
std::string exponentForm(const Exact& v, int precision, int& x) {
  std::string r;
  x = 0;
  if (v.zero) {
    r = std::string(static_cast<std::size_t>(precision) + 1, '0');
  } else {
    const SignificantDigits s = roundedSignificant(v.digits, v.point, precision + 1);
    r = s.digits;
    x = s.point - 1;
  }
  if (precision > 0) r.insert(1, 1, '.');
  return r + exponentText(x);
}

void dropTrailingZeros(std::string& r) {
  if (r.find('.') == std::string::npos) return;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
}

}  // namespace

SignificantDigits significantDigits(double value, int count) {
  const Exact v(std::fabs(value));
  return roundedSignificant(v.digits, v.point, count);
}

std::string decimalText(double value, int precision, DecimalForm form) {
  if (precision < 0) precision = 6;  // as printf takes a negative precision
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + (form == DecimalForm::Fixed ? "nan" : "NAN");
  if (std::isinf(value)) return sign + (form == DecimalForm::Fixed ? "inf" : "INF");
  const Exact v(std::fabs(value));
  int x;
  switch (form) {
    case DecimalForm::Fixed:
      return sign + fixedText(v, precision);
    case DecimalForm::Exponent:
      return sign + exponentForm(v, precision, x);
    case DecimalForm::General:
    default: {
      const int p = precision == 0 ? 1 : precision;
      std::string r = exponentForm(v, p - 1, x);  // the exponent decides the form
      if (p > x && x >= -4) {
        r = fixedText(v, p - 1 - x);
        dropTrailingZeros(r);
      } else {
        const std::size_t e = r.find('E');
        std::string mantissa = r.substr(0, e);
        dropTrailingZeros(mantissa);
        r = mantissa + r.substr(e);
      }
      return sign + r;
    }
  }
}
