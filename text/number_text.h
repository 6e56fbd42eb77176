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

// The longest texts numberText writes in a form, as patterns in which 'W'
// stands for any digit (the widest of a font, when measured): for the fixed
// form, of numbers below 10^integerDigits in magnitude.
std::vector<std::string> longestNumberTexts(int precision, NumberForm form, int integerDigits = 0);

// The same pattern of a whole number's text: its digits as 'W'.
std::string digitsAsW(std::string text);
