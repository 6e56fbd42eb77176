// The C runtime's number texts as C99 and glibc write them, everywhere the
// program runs: Windows' runtime writes three exponent digits at the least
// (1e+005) unless told otherwise. Called first thing in main.
#pragma once

#ifdef _WIN32
#include <cstdio>
#endif

inline void useStandardNumberForms() {
#ifdef _WIN32
  _set_output_format(_TWO_DIGIT_EXPONENT);  // 1e+05, as the toolkit's and the report's texts are on Linux
#endif
}
