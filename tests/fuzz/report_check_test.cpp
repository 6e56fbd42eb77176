// The fuzzers' own check of a report number: it takes what the report must
// write and refuses what it must not, at the places where a check goes wrong
// (subnormals, powers of ten, the form's exponent borders, the largest double).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "report_check.h"
#include "double_bits.h"

namespace {

// One call of readsBack and the answer it must give. The name only labels a failure message, so it
// plays no part in the check.
struct CheckCase {
  const char* name;
  double value;
  const char* text;
  // False rows matter as much as true ones: a check that took every text would pass all the true
  // rows.
  bool accepted;
};

// The ten rows show why a power of ten reached from below gets a smaller unit. For "10" and
// 9.999995 the unit is 10^(1-6), so half of it is 5e-6 and the distance just fits. 9.99996 lies
// 4e-5 away and is refused, though the usual unit of 1e-4 would have let it through. Other rows
// fail on form alone: "1e+005" equals 100000 exactly, but exponent 5 must be written positionally.
const std::vector<CheckCase> kCases = {
    {"subnormal near 1e-312", 1.0000009184319164e-312, "1e-312", true},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.94066e-324", true},
    {"largest double", DBL_MAX, "1.79769e+308", true},
    {"largest double, sixth digit dropped", DBL_MAX, "1.7976e+308", false},
    {"uRef", 274.5167572, "274.517", true},
    {"uRef, sixth digit dropped", 274.5167572, "274.51", false},
    {"uRef, rounded down", 274.5167572, "274.516", false},
    {"seven digits, sixth dropped", 1234567.0, "1.2345e+006", false},
    {"mu, sixth dropped", 1.812688e-05, "1.8126e-005", false},
    {"rounds up into ten", 9.9999950000000006, "10", true},
    {"rounds up into 1e5, last positional", 99999.97, "100000", true},
    {"ten for a value that stays below it", 9.99996, "10", false},
    {"1e5 for a value that stays below it", 99999.93, "100000", false},
    {"rounds up into 1e6, first exponential", 999999.5, "1e+006", true},
    {"rounds up into 1e-4, first positional", 9.999996e-05, "0.0001", true},
    {"a power of ten too far below", 9.9998e-05, "0.0001", false},
    {"exponent 5 written exponentially", 100000.0, "1e+005", false},
    {"exponent -5 written positionally", 0.00001, "0.00001", false},
    {"two exponent digits", 5.0e6, "5e+06", false},
    {"trailing zero", 0.3301598, "0.330160", false},
    {"lost sign", -0.5, "0.5", false},
    {"seven digits", 0.3301598, "0.3301598", false},
    {"zero", -0.0, "0", true},
    {"infinity", INFINITY, "1.#INF", true},
    {"minus infinity", -INFINITY, "-1.#INF", true},
    {"indefinite", fromBits(0xFFF8000000000000u), "-1.#IND", true},
    {"indefinite, spelling cut", fromBits(0xFFF8000000000000u), "-1.#I", false},
    {"indefinite, trailing text", fromBits(0xFFF8000000000000u), "-1.#INDX", false},
    {"quiet NaN", fromBits(0x7FF8000000000001u), "1.#QNAN", true},
    {"signalling NaN read as quiet", fromBits(0x7FF0000000000001u), "1.#QNAN", false},
};

TEST(ReportCheck, AcceptsTheRightTextAndRefusesTheWrongOne) {
  // EXPECT rather than ASSERT, so a failing row does not hide the rows after it.
  for (const CheckCase& c : kCases)
    EXPECT_EQ(reportcheck::readsBack(c.text, c.value), c.accepted) << c.name << ": " << c.text;
}

}  // namespace
