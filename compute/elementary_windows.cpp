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

#include <mpfr.h>

namespace {

using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) rounded once to the nearest double. mpfr_subnormalize gives
// subnormal results the double's own rounding.
double correctlyRounded(Function f, double x) {
  mpfr_t in, out;
  mpfr_init2(in, 53);
  mpfr_init2(out, 53);
  mpfr_set_d(in, x, MPFR_RNDN);
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);  // the double's range, in MPFR's exponents
  mpfr_set_emax(1024);
  const int inexact = f(out, in, MPFR_RNDN);
  mpfr_subnormalize(out, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(out, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpfr_clear(in);
  mpfr_clear(out);
  return result;
}

}  // namespace

double power(double x, double y) {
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
