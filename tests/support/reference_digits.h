// Comparing a computed value with a reference written to a few digits
// ("5.490335e-05"): the value, rounded to as many significant digits as the
// reference gives, must read as the reference.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

// Significant digits written in a reference such as "5.490335e-05".
inline int significantDigits(const std::string& ref) {
  int n = 0;
  bool leading = true;
  for (char c : ref) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++n;
  }
  return n;
}

inline ::testing::AssertionResult agreesTo(double actual, const std::string& ref) {
  const int n = significantDigits(ref);
  char a[64], r[64];
  std::snprintf(a, sizeof a, "%.*e", n - 1, actual);
  std::snprintf(r, sizeof r, "%.*e", n - 1, std::strtod(ref.c_str(), nullptr));
  if (std::strcmp(a, r) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << ref;
}
