// glibc's: sin and cos correctly rounded in all but the rarest cases, with an
// exact argument reduction for every double. Its pow is within one unit in
// the last place, like the Windows runtime's, but not always the same unit:
// of a positive base, MPFR's correctly rounded power gives both platforms
// the same bits (the set-up window copies them whole); the rest, glibc's.
#include "elementary.h"

#include <cmath>

#include "correctly_rounded.h"

double power(double x, double y) {
  return x > 0 && std::isfinite(x) && std::isfinite(y) ? correctlyRoundedPower(x, y) : std::pow(x, y);
}
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double logarithm(double x) { return std::log(x); }
