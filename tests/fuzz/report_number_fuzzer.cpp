// The report's number format against a reference computed another way: the
// exact decimal expansion of the double by big-integer arithmetic, rounded
// to 17 digits (half to even, as a correctly rounding printf does), then to 6
// (half away from zero), then written by the report's rules.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "report/report_number.h"
#include "report_check.h"

namespace {

// Unsigned big integer, base 10^9, least significant limb first.
struct Big {
  std::vector<std::uint32_t> limb;
  void mul(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (auto& l : limb) {
      const std::uint64_t x = std::uint64_t{l} * k + carry;
      l = static_cast<std::uint32_t>(x % 1000000000u);
      carry = x / 1000000000u;
    }
    while (carry) {
      limb.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
      carry /= 1000000000u;
    }
  }
  std::string decimal() const {
    std::string s = std::to_string(limb.back());
    char part[16];
    for (std::size_t i = limb.size() - 1; i-- > 0;) {
      std::snprintf(part, sizeof part, "%09u", limb[i]);
      s += part;
    }
    return s;
  }
};

// |v| = 0.d1 d2 d3 ... x 10^(point), digits without leading zeros.
void exactDecimal(double v, std::string& digits, int& point) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & 0x000FFFFFFFFFFFFFu;
  int e2 = -1074;
  if (biased) {
    m |= 0x0010000000000000u;
    e2 = biased - 1075;
  }
  Big n{{static_cast<std::uint32_t>(m % 1000000000u), static_cast<std::uint32_t>(m / 1000000000u % 1000000000u),
         static_cast<std::uint32_t>(m / 1000000000000000000u)}};
  while (n.limb.size() > 1 && n.limb.back() == 0) n.limb.pop_back();
  for (int i = 0; i < e2; ++i) n.mul(2);
  for (int i = 0; i < -e2; ++i) n.mul(5);  // m*2^e2 = m*5^-e2 / 10^-e2
  digits = n.decimal();
  point = static_cast<int>(digits.size()) + (e2 < 0 ? e2 : 0);
}

// Rounds the digit string to n digits; half to even when evenHalf, else half up.
void roundTo(std::string& digits, int& point, std::size_t n, bool evenHalf) {
  if (digits.size() <= n) {
    digits.append(n - digits.size(), '0');
    return;
  }
  const char next = digits[n];
  const bool restZero = digits.find_first_not_of('0', n + 1) == std::string::npos;
  bool up = next > '5' || (next == '5' && (!restZero || !evenHalf || (digits[n - 1] - '0') % 2 == 1));
  digits.resize(n);
  for (std::size_t i = n; up && i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      up = false;
    }
  }
  if (up) {  // all nines: 0.999.. -> 0.100.. one place up
    digits = "1" + std::string(n - 1, '0');
    ++point;
  }
}

std::string reference(double v) {
  if (v == 0) return "0";
  std::string d;
  int point;
  exactDecimal(std::fabs(v), d, point);
  roundTo(d, point, 17, true);
  roundTo(d, point, 6, false);
  const int x = point - 1;  // exponent of the first digit
  std::size_t last = d.find_last_not_of('0') + 1;
  std::string out = v < 0 ? "-" : "";
  if (x >= -4 && x <= 5) {
    if (x < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + d.substr(0, last);
    } else {
      const std::size_t whole = static_cast<std::size_t>(x + 1);
      out += d.substr(0, whole);
      if (last > whole) out += "." + d.substr(whole, last - whole);
    }
  } else {
    out += d[0];
    if (last > 1) out += "." + d.substr(1, last - 1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%03d", x < 0 ? '-' : '+', std::abs(x));
    out += e;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double v;
  std::memcpy(&v, data, sizeof v);
  const std::string got = formatReportNumber(v);
  if (!std::isfinite(v)) {
    if (got != reportcheck::nonFiniteSpelling(v)) std::abort();
    return 0;
  }
  const std::string want = reference(v);
  if (got != want) {
    std::fprintf(stderr, "%.17g: got %s, reference %s\n", v, got.c_str(), want.c_str());
    std::abort();
  }
  return 0;
}
