// The report's number format against a reference computed another way: the
// double's 17 digits as glibc's printf rounds them (half to even), then 6
// (half away from zero), then written by the report's rules.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/report_number.h"
#include "report_check.h"

namespace {

// |v| = 0.d1 ... d17 x 10^(point): the 17 significant digits glibc's printf
// writes ("%.16e", correctly rounded, ties to even), independent of the C++
// library's conversion the program uses.
void seventeenDigits(double v, std::string& digits, int& point) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16e", v);  // "d.dddddddddddddddde+xx"
  digits = std::string(1, text[0]) + std::string(text + 2, 16);
  point = std::atoi(text + 19) + 1;
}

// Rounds the digit string to n digits, half away from zero.
void roundTo(std::string& digits, int& point, std::size_t n) {
  if (digits.size() <= n) {
    digits.append(n - digits.size(), '0');
    return;
  }
  const char next = digits[n];
  bool up = next >= '5';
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
  seventeenDigits(std::fabs(v), d, point);
  roundTo(d, point, 6);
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
