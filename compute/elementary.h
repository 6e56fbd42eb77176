// The elementary functions the formulas take, equally accurate on every
// platform, so that a flow case gives the same report on each. Each is
// within one unit in the last place of the exact value, for every double.
#pragma once

double power(double x, double y);  // x^y
double sine(double x);             // sin x, x in radians of any size
double cosine(double x);           // cos x, x in radians of any size
double logarithm(double x);        // ln x; of a negative x the NaN an invalid operation gives
