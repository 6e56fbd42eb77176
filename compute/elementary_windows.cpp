// mingw-w64's runtime falls short of glibc here. Its double pow multiplies
// whole exponents out in double (k^n off by many units in the last place,
// enough to lose digits of (k^n - 1)/(k - 1) for k near 1), while its
// extended-precision powl, rounded once to double, agrees with glibc's. Its
// sin and cos are the x87 instructions, whose argument reduction uses a
// 66-bit pi: the sixth digit goes from about 1e17 radians on, every digit
// from about 5e20. MPFR (built from Debian's source with the toolkit) gives
// them correctly rounded for every double, as glibc's are in practice.
#include "elementary.h"

#include <cmath>

#include "correctly_rounded.h"


// Of a positive base, MPFR's correctly rounded power, as on Linux: the same
// bits on both; the rest, the extended powl rounded once.
double power(double x, double y) {
  if (x > 0 && std::isfinite(x) && std::isfinite(y)) return correctlyRoundedPower(x, y);
  return static_cast<double>(powl(static_cast<long double>(x), static_cast<long double>(y)));
}
// The runtime's ln, within one unit in the last place of glibc's, but for
// a negative x: it gives a NaN with the sign bit clear, where glibc (and
// every invalid operation) gives the one with it set, which the report
// writes "-1.#IND".
double logarithm(double x) { return x < 0 ? (x - x) / (x - x) : std::log(x); }

// Of an infinity or a NaN, the NaN glibc gives: x - x.
double sine(double x) { return std::isfinite(x) ? correctlyRounded(mpfr_sin, x) : x - x; }
double cosine(double x) { return std::isfinite(x) ? correctlyRounded(mpfr_cos, x) : x - x; }
