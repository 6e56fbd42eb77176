// x^y as the formulas need it, equally accurate on every platform. glibc's
// pow is correctly rounded in all but the rarest cases; mingw-w64's double
// pow multiplies whole exponents out in double (k^n off by many units in the
// last place, enough to lose digits of (k^n - 1)/(k - 1) for k near 1), while
// its extended-precision powl, rounded once to double, agrees with glibc's.
#pragma once

#include <cmath>

inline double power(double x, double y) {
#ifdef _WIN32
  return static_cast<double>(powl(static_cast<long double>(x), static_cast<long double>(y)));
#else
  return std::pow(x, y);
#endif
}
