// The window's and the table's number texts: named cases with their texts
// as the toolkit's printf forms write them, the same on every platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/number_text.h"

namespace {

struct FormCase {
  const char* name;
  double value;
  int precision;
  NumberForm form;
  const char* want;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const std::vector<FormCase> kCases = {
    {"an exact tie rounds to the even digit, down", 670951.25, 1, NumberForm::Fixed, "670951.2"},
    {"an exact tie rounds to the even digit, up", 670951.75, 1, NumberForm::Fixed, "670951.8"},
    {"2.5 to a whole number", 2.5, 0, NumberForm::Fixed, "2"},
    {"3.5 to a whole number", 3.5, 0, NumberForm::Fixed, "4"},
    {"0.5 to a whole number", 0.5, 0, NumberForm::Fixed, "0"},
    {"0.05 lies above its tie", 0.05, 1, NumberForm::Fixed, "0.1"},
    {"0.04 rounds to zero", 0.04, 1, NumberForm::Fixed, "0.0"},
    {"far below the last place", 1e-300, 1, NumberForm::Fixed, "0.0"},
    {"a count as the table shows it", 47.36, 1, NumberForm::Fixed, "47.4"},
    {"a tie at the seventh digit in %G", 9535585.0, 6, NumberForm::General, "9.53558E+06"},
    {"%G carries into the next power", 999999.5, 6, NumberForm::General, "1E+06"},
    {"%G keeps 1e-4 positional", 0.0001, 6, NumberForm::General, "0.0001"},
    {"%G writes 1e-5 with an exponent", 1e-5, 6, NumberForm::General, "1E-05"},
    {"%G drops trailing zeros", 274.5, 6, NumberForm::General, "274.5"},
    {"%G of the default Reynolds number", 5e6, 6, NumberForm::General, "5E+06"},
    {"%G of a viscosity", 1.812688e-05, 6, NumberForm::General, "1.81269E-05"},
    {"%.2E of a cell size", 0.15625, 2, NumberForm::Exponent, "1.56E-01"},
    {"%.2E carries into a new digit", 9.9999999, 2, NumberForm::Exponent, "1.00E+01"},
    {"a three-digit exponent", 2.2245e157, 2, NumberForm::Exponent, "2.22E+157"},
    {"the smallest subnormal", 4.9406564584124654e-324, 2, NumberForm::Exponent, "4.94E-324"},
    {"the largest double", DBL_MAX, 6, NumberForm::General, "1.79769E+308"},
    {"zero", 0.0, 2, NumberForm::Exponent, "0.00E+00"},
    {"negative zero, fixed", -0.0, 1, NumberForm::Fixed, "-0.0"},
    {"negative zero, general", -0.0, 6, NumberForm::General, "-0"},
    {"NaN, fixed", kNan, 1, NumberForm::Fixed, "nan"},
    {"NaN, exponent", kNan, 2, NumberForm::Exponent, "NAN"},
    {"NaN with its sign", -kNan, 6, NumberForm::General, "-NAN"},
    {"infinity, fixed", kInf, 1, NumberForm::Fixed, "inf"},
    {"negative infinity", -kInf, 6, NumberForm::General, "-INF"},
};

TEST(NumberText, NamedCases) {
  for (const FormCase& c : kCases) EXPECT_EQ(numberText(c.value, c.precision, c.form), c.want) << c.name;
}

// The C++ library's conversion, as the reference every platform's digits
// are held to: Linux writes them with glibc's printf, Windows with this.
std::string cxxText(double value, int precision, NumberForm form) {
  const std::chars_format format = form == NumberForm::Fixed      ? std::chars_format::fixed
                                   : form == NumberForm::Exponent ? std::chars_format::scientific
                                                                  : std::chars_format::general;
  char text[400];
  char* end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
  std::string s(text, static_cast<std::size_t>(end - text));
  if (form != NumberForm::Fixed) std::transform(s.begin(), s.end(), s.begin(), [](char c) { return std::toupper(c); });
  return s;
}

// Seeded doubles of every exponent, and exact decimal ties (halves of
// whole numbers and binary fractions), in every form at the precisions the
// window and the table use and past a double's 17 digits.
TEST(NumberText, TheSameDigitsAsTheCxxLibrarysConversion) {
  std::mt19937_64 bits(20261217);
  int differ = 0;
  for (int i = 0; i < 40000; ++i) {
    double value;
    if (i % 2 == 0) {
      const std::uint64_t b = bits();
      std::memcpy(&value, &b, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      value = std::ldexp(static_cast<double>(bits() % 2000001) - 1000000.0, -static_cast<int>(bits() % 12));
    }
    for (NumberForm form : {NumberForm::Fixed, NumberForm::Exponent, NumberForm::General})
      for (int precision : {0, 1, 2, 6, 17, 25}) {
        if (form == NumberForm::Fixed && std::fabs(value) > 1e30 && precision > 2) continue;  // long, and no other case
        const std::string got = numberText(value, precision, form), want = cxxText(value, precision, form);
        if (got != want && ++differ <= 10)
          ADD_FAILURE() << value << " at " << precision << ": " << got << " against " << want;
      }
  }
  EXPECT_EQ(differ, 0);
}

// An input as the program writes it: the six digits of the toolkit's form
// where they read back as the same double, else as many as it takes.
TEST(RoundTripText, NamedCases) {
  const struct {
    const char* name;
    double value;
    const char* want;
  } cases[] = {
      {"a default in six digits", 0.8, "0.8"},
      {"a default with an exponent", 5e6, "5E+06"},
      {"a typed value of eight digits", 1.2000004, "1.2000004"},
      {"the derived total temperature of the defaults, 293 x 1.128", 293.0 * 1.128, "330.50399999999996"},
      {"a sum off its decimal by an ulp", 0.1 + 0.2, "0.30000000000000004"},
      {"the largest double", DBL_MAX, "1.7976931348623157E+308"},
      {"the smallest subnormal, six digits reading back", 4.9406564584124654e-324, "4.94066E-324"},
      {"negative zero", -0.0, "-0"},
      {"NaN", kNan, "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTripText(c.value, 6), c.want) << c.name;
}

// Seeded doubles of every exponent: the text reads back as the double, and
// has the digits of its shortest decimal (the C++ library's) or six.
TEST(RoundTripText, ReadsBackWithTheFewestDigits) {
  std::mt19937_64 bits(20261218);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t b = bits();
    double value;
    std::memcpy(&value, &b, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = roundTripText(value, 6);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    char shortest[64];
    const std::string s(shortest, std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr);
    const int digits = static_cast<int>(s.find_first_of("eE") - s.find_first_of("0123456789")) - (s.find('.') != std::string::npos ? 1 : 0);
    ASSERT_EQ(text, numberText(value, std::max(6, digits), NumberForm::General)) << s;
  }
}

}  // namespace
