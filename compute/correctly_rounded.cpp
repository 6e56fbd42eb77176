/*
 * Both functions take one path: doubles go exactly into 53-bit MPFR numbers, the function is
 * rounded to nearest within the double's exponent range, and the result goes back to a double.
 * DoubleRange holds that range only for the inner block.
 */
#include "correctly_rounded.h"

namespace {

// MPFR's exponent range set to the double's while a result is rounded to it.
class DoubleRange {
 public:
  DoubleRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    // MPFR's significand lies in [1/2, 1), so the least subnormal, 2^-1074, is 1/2 * 2^-1073.
    mpfr_set_emin(-1073);  // the double's range, in MPFR's exponents
    mpfr_set_emax(1024);
  }
  ~DoubleRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  DoubleRange(const DoubleRange&) = delete;
  DoubleRange& operator=(const DoubleRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

}  // namespace

double correctlyRounded(MpfrFunction f, double x) {
  mpfr_t in, out;
  mpfr_init2(in, 53);
  mpfr_init2(out, 53);
  mpfr_set_d(in, x, MPFR_RNDN);
  double result;
  {
    const DoubleRange range;
    const int inexact = f(out, in, MPFR_RNDN);
    // inexact tells on which side of the exact value out lies, so cutting it to a subnormal's
    // fewer bits does not round twice.
    mpfr_subnormalize(out, inexact, MPFR_RNDN);
    result = mpfr_get_d(out, MPFR_RNDN);
  }
  mpfr_clear(in);
  mpfr_clear(out);
  return result;
}

double correctlyRoundedPower(double x, double y) {
  mpfr_t base, exponent, out;
  mpfr_init2(base, 53);
  mpfr_init2(exponent, 53);
  mpfr_init2(out, 53);
  mpfr_set_d(base, x, MPFR_RNDN);
  mpfr_set_d(exponent, y, MPFR_RNDN);
  double result;
  {
    const DoubleRange range;
    const int inexact = mpfr_pow(out, base, exponent, MPFR_RNDN);
    mpfr_subnormalize(out, inexact, MPFR_RNDN);
    result = mpfr_get_d(out, MPFR_RNDN);
  }
  mpfr_clear(base);
  mpfr_clear(exponent);
  mpfr_clear(out);
  return result;
}
