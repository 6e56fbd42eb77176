// How the report writes a double: six significant digits, general notation,
// exponent of at least three digits ("5e+006"), halfway values away from
// zero, no negative zero, and the non-finite spellings "1.#INF", "-1.#IND",
// "1.#QNAN", "1.#SNAN". Independent of the locale.
#pragma once

#include <string>

std::string formatReportNumber(double value);
