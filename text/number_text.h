// The window's and the table's number texts, in the forms the toolkit writes
// them with printf ("%.*f", "%.*E", "%.*G"): correctly rounded digits (exact
// ties to even), at least two exponent digits, "inf" and "nan" in the fixed
// form and "INF" and "NAN" in the others, each with the value's sign: the
// same digits on every platform, from a conversion that is exact on it.
#pragma once

#include <string>
#include <vector>

enum class NumberForm { Fixed, Exponent, General };  // "%.*f", "%.*E", "%.*G"

std::string numberText(double value, int precision, NumberForm form);

// An input's value as the program writes it into its field: the general
// form with the fewest significant digits, at least `least` and at most 17,
// that reads back as the very same double ("1.2000004", "330.50399999999996").
std::string roundTripText(double value, int least);

// The longest texts numberText writes in a form, as patterns in which 'W'
// stands for any digit (the widest of a font, when measured): for the fixed
// form, of numbers below 10^integerDigits in magnitude.
std::vector<std::string> longestNumberTexts(int precision, NumberForm form, int integerDigits = 0);

// The same pattern of a whole number's text: its digits as 'W'.
std::string digitsAsW(std::string text);
