// The program's own decimal forms, which the window's fields and table and
// the report's numbers are written with: named cases with their texts as
// C99 and glibc write them, on every platform; on Linux also every case and
// a seeded sample of every kind of double against glibc's printf itself.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "report/decimal_form.h"

namespace {

struct FormCase {
  const char* name;
  double value;
  int precision;
  DecimalForm form;
  const char* want;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const std::vector<FormCase> kCases = {
    {"an exact tie rounds to the even digit, down", 670951.25, 1, DecimalForm::Fixed, "670951.2"},
    {"an exact tie rounds to the even digit, up", 670951.75, 1, DecimalForm::Fixed, "670951.8"},
    {"2.5 to a whole number", 2.5, 0, DecimalForm::Fixed, "2"},
    {"3.5 to a whole number", 3.5, 0, DecimalForm::Fixed, "4"},
    {"0.5 to a whole number", 0.5, 0, DecimalForm::Fixed, "0"},
    {"0.05 lies above its tie", 0.05, 1, DecimalForm::Fixed, "0.1"},
    {"0.04 rounds to zero", 0.04, 1, DecimalForm::Fixed, "0.0"},
    {"far below the last place", 1e-300, 1, DecimalForm::Fixed, "0.0"},
    {"a count as the table shows it", 47.36, 1, DecimalForm::Fixed, "47.4"},
    {"a tie at the seventh digit in %G", 9535585.0, 6, DecimalForm::General, "9.53558E+06"},
    {"%G carries into the next power", 999999.5, 6, DecimalForm::General, "1E+06"},
    {"%G keeps 1e-4 positional", 0.0001, 6, DecimalForm::General, "0.0001"},
    {"%G writes 1e-5 with an exponent", 1e-5, 6, DecimalForm::General, "1E-05"},
    {"%G drops trailing zeros", 274.5, 6, DecimalForm::General, "274.5"},
    {"%G of the default Reynolds number", 5e6, 6, DecimalForm::General, "5E+06"},
    {"%G of a viscosity", 1.812688e-05, 6, DecimalForm::General, "1.81269E-05"},
    {"%.2E of a cell size", 0.15625, 2, DecimalForm::Exponent, "1.56E-01"},
    {"%.2E carries into a new digit", 9.9999999, 2, DecimalForm::Exponent, "1.00E+01"},
    {"a three-digit exponent", 2.2245e157, 2, DecimalForm::Exponent, "2.22E+157"},
    {"the smallest subnormal", 4.9406564584124654e-324, 2, DecimalForm::Exponent, "4.94E-324"},
    {"the largest double", DBL_MAX, 6, DecimalForm::General, "1.79769E+308"},
    {"zero", 0.0, 2, DecimalForm::Exponent, "0.00E+00"},
    {"negative zero, fixed", -0.0, 1, DecimalForm::Fixed, "-0.0"},
    {"negative zero, general", -0.0, 6, DecimalForm::General, "-0"},
    {"NaN, fixed", kNan, 1, DecimalForm::Fixed, "nan"},
    {"NaN, exponent", kNan, 2, DecimalForm::Exponent, "NAN"},
    {"NaN with its sign", -kNan, 6, DecimalForm::General, "-NAN"},
    {"infinity, fixed", kInf, 1, DecimalForm::Fixed, "inf"},
    {"negative infinity", -kInf, 6, DecimalForm::General, "-INF"},
};

const char* printfForm(DecimalForm form) {
  return form == DecimalForm::Fixed ? "%.*f" : form == DecimalForm::Exponent ? "%.*E" : "%.*G";
}

[[maybe_unused]] std::string printed(double v, int precision, DecimalForm form) {
  std::vector<char> out(400);
  std::snprintf(out.data(), out.size(), printfForm(form), precision, v);
  return out.data();
}

TEST(DecimalForm, NamedCases) {
  for (const FormCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decimalText(c.value, c.precision, c.form), c.want);
#ifdef __GLIBC__
    EXPECT_EQ(printed(c.value, c.precision, c.form), c.want) << "glibc writes it so";
#endif
  }
}

TEST(DecimalForm, SignificantDigitsRoundExactTiesToEven) {
  const SignificantDigits tie = significantDigits(0.125, 2);  // exactly 0.125
  EXPECT_EQ(tie.digits, "12");
  EXPECT_EQ(tie.point, 0);
  const SignificantDigits carry = significantDigits(9.96, 2);
  EXPECT_EQ(carry.digits, "10");
  EXPECT_EQ(carry.point, 2);
}

#ifdef __GLIBC__
// Doubles of every kind, from a fixed seed: any bit pattern, decimal values
// of up to eight digits, and exact ties of the form d.ddddd5 x 2^k.
TEST(DecimalForm, AsGlibcWritesThemOverASeededSample) {
  std::uint64_t state = 20261216;
  auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  };
  const int precisions[] = {0, 1, 2, 5, 6, 16};
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 10; ++i) {
    double v;
    const std::uint64_t bits = next();
    switch (i % 3) {
      case 0:
        std::memcpy(&v, &bits, sizeof v);
        break;
      case 1:
        v = static_cast<double>(bits % 100000000u) * std::pow(10.0, static_cast<int>(next() % 80) - 40);
        break;
      default:  // a tie: an odd multiple of a power of two just below the kept digit
        v = std::ldexp(static_cast<double>(bits % 2000000u * 2 + 1), static_cast<int>(next() % 40) - 30);
    }
    for (DecimalForm form : {DecimalForm::Fixed, DecimalForm::Exponent, DecimalForm::General}) {
      const int p = precisions[next() % 6];
      if (form == DecimalForm::Fixed && std::fabs(v) > 1e30) continue;  // long, and covered by the exponent forms
      const std::string got = decimalText(v, p, form), want = printed(v, p, form);
      if (got != want) {
        ++mismatches;
        ADD_FAILURE() << std::hexfloat << v << " " << printfForm(form) << " " << p << ": " << got << ", glibc " << want;
      }
    }
  }
}
#endif

}  // namespace
