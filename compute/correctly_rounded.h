// Elementary functions rounded once to the nearest double by MPFR, the same
// bits on every platform: for the values a user copies with every digit.
#pragma once

#include <mpfr.h>

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) correctly rounded, subnormal results as the double rounds them.
double correctlyRounded(MpfrFunction f, double x);

// x^y correctly rounded, for x > 0 and y finite.
double correctlyRoundedPower(double x, double y);
