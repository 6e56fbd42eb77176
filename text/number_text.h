// The window's and the table's number texts, in the forms the toolkit writes
// them with printf ("%.*f", "%.*E", "%.*G"): correctly rounded digits (exact
// ties to even), at least two exponent digits, "inf" and "nan" in the fixed
// form and "INF" and "NAN" in the others, each with the value's sign: the
// same digits on every platform, from a conversion that is exact on it.
#pragma once

#include <string>

enum class NumberForm { Fixed, Exponent, General };  // "%.*f", "%.*E", "%.*G"

std::string numberText(double value, int precision, NumberForm form);
