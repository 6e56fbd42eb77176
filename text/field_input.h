// How a field reads the number the user typed or pasted: the whole text,
// once, by one rule, in the user's way of writing numbers. A text is read
// as exactly one number or refused, with a note that says why:
// - format characters pasted with the text (zero-width spaces and joiners,
//   direction marks, the byte-order mark) do not count; every Unicode
//   space is a space, a line or paragraph separator a line break; U+2212
//   is a minus, d and D mark an exponent as e does; an ASCII apostrophe is
//   the group sign where the locale's is the right single quote (de_CH);
// - white space before and after does not count;
// - an optional sign, digits with at most one decimal sign, an optional
//   exponent (e or E, an optional sign, digits);
// - the decimal sign is ".", and also the locale's own: "," where it writes
//   decimals with a comma, U+066B in ps_AF;
// - digit groups left of the decimal sign, of exactly three digits after the
//   first, or sized as the locale groups digits (en_IN: 1,00,000): a space (plain, no-break, figure, thin, narrow no-break), the
//   locale's group sign, "," where decimals take a point (the C locale
//   too) and "." where they take a comma; anything else between digits
//   makes no number;
// - a text the locale lets read two ways, as two numbers, is refused as
//   ambiguous, the note naming both ("20.000" in German or French: 20 or
//   20000), but a sign followed by an exponent is a decimal sign
//   ("1.234E+06" in German is 1.234 x 10^6);
// - the number is finite and, unless every digit is zero, not rounded to
//   zero: a subnormal is a number, 1e400 and 1e-400 are not;
// - a count is a whole number in its range: no decimal sign, no exponent;
// - an input with a physical domain (a temperature in K, a length, Mach)
//   takes the numbers above its lower bound only.
#pragma once

#include <string>
#include <vector>

// The user's way of writing numbers, as the locale says it.
struct NumberLocale {
  std::string decimalSign = ".";  // the locale's, UTF-8: "," (de_DE), U+066B (ps_AF); the point is one too
  std::string groupSign;          // the locale's digit-group sign, UTF-8; "" where it names none
  // The locale's group sizes from the decimal sign leftwards, the last one
  // repeating (en_IN's lakh groups: 3, 2, as in 1,00,00,000), as glibc's
  // LC_NUMERIC grouping gives them; groups of three are read in every locale.
  std::vector<int> grouping;
  bool decimalComma() const { return decimalSign == ","; }
};

// The reasons a note gives, each after the text it quotes but the first.
namespace fieldNote {
constexpr const char* kEmpty = "No number: the field is empty.";
constexpr const char* kNotANumber = " is not a number: ";
constexpr const char* kTooLarge = " is too large for a number here";
constexpr const char* kTooSmall = " is too close to zero to hold";
constexpr const char* kCouldBe = " could be ";  // then both readings and how to write each
constexpr const char* kWholeNumber = ": the field takes a whole number from ";  // then the range
constexpr const char* kAbove = ": the field takes a number above ";  // then the bound and its unit
// after kTooSmall, what the field takes instead: zero, or numbers above its bound
constexpr const char* kWriteZero = "write 0 for zero.";
constexpr const char* kTakesAbove = "the field takes a number above ";  // then the bound and its unit
constexpr const char* kGives = " gives a ";  // then "total" or "static", kTemperatureOf, the kelvin
constexpr const char* kTemperatureOf = " temperature of ";
constexpr const char* kMustBe = " K; it must be finite and above 0 K.";
constexpr const char* kInvisible = " It holds an invisible character, ";  // then its code point
constexpr const char* kHolds = " It holds ";  // then a character no number holds, its code point, and:
constexpr const char* kNoPart = ", which is not part of a number.";
}  // namespace fieldNote

// What a field's text reads as: a number, or the reason it is none.
struct FieldReading {
  double value = 0;     // the number read, a count's whole number too
  std::string refusal;  // empty: the text reads as value; else the note to show
  bool readable() const { return refusal.empty(); }
};

// A double field's text.
FieldReading readNumber(const std::string& text, const NumberLocale& locale);

// A double field's text, whose number must lie above `above` (its physical
// domain, in unit): a number at or below it is refused, the note naming both.
FieldReading readNumberAbove(const std::string& text, const NumberLocale& locale, double above,
                             const std::string& unit);

// A number the program writes for a field (with a decimal point, "%.6G"),
// in the user's way: with the locale's decimal sign ("1,234E+06", "0,785"
// in de_DE), which the rule reads back as the same number.
std::string inUsersForm(const std::string& text, const NumberLocale& locale);

// The note of an input whose number is readable but from which a Compute
// would derive a temperature outside its domain (compute/'s
// DerivedTemperature): "\"1e200\" gives a total temperature of inf K; it
// must be finite and above 0 K."
std::string derivedTemperatureNote(const std::string& text, bool total, double kelvin);

// A count field's text: a whole number from lowest to highest.
FieldReading readCount(const std::string& text, const NumberLocale& locale, long long lowest, long long highest);
