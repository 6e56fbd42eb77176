// glibc's: pow, sin and cos correctly rounded in all but the rarest cases,
// sin and cos with an exact argument reduction for every double.
#include "elementary.h"

#include <cmath>

double power(double x, double y) { return std::pow(x, y); }
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double logarithm(double x) { return std::log(x); }
