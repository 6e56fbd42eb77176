// The set-up window's copy for a solver's input file, held to the worked
// defaults (tests/data/setup_copy_defaults.txt, written by worked_cases.py
// from its own 50-digit values): the names and units byte for byte, each
// value in the C form with the fewest digits that read back as the very
// double the program computed, within 1e-12 of the worked value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compute/reference_values.h"
#include "compute/setup_values.h"
#include "text/setup_lines.h"
#include "worked_cases.h"

namespace {

struct Line {
  std::string key, value, unit;
};

// "key = value unit" lines, each ended by a line break.
std::vector<Line> linesOf(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    Line l;
    std::istringstream words(line);
    std::string equals;
    words >> l.key >> equals >> l.value;
    std::getline(words >> std::ws, l.unit);
    EXPECT_EQ(equals, "=") << line;
    lines.push_back(l);
  }
  return lines;
}

TEST(SetupCopy, TheDefaultsAsASolversInputFileTakesThem) {
  std::ifstream in(std::string(MORVANE_TEST_DATA) + "/setup_copy_defaults.txt", std::ios::binary);
  const std::string worked((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(worked.empty());
  FlowCase f{};
  setDefaults(f);
  computeReferenceValues(f);
  const TurbulenceInflow inflow;  // 0.1 %, 1
  const std::string copy = setupCopyText(computeSetupValues(f, inflow), inflow);
  ASSERT_EQ(copy.back(), '\n') << "every line ended";
  EXPECT_EQ(copy.find('\r'), std::string::npos) << "line feeds only, as on every platform";
  const std::vector<Line> ours = linesOf(copy), want = linesOf(worked);
  ASSERT_EQ(ours.size(), want.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].key, want[i].key);
    EXPECT_EQ(ours[i].unit, want[i].unit) << want[i].key;
    const double value = std::strtod(ours[i].value.c_str(), nullptr), exact = std::strtod(want[i].value.c_str(), nullptr);
    EXPECT_NEAR(value, exact, 1e-12 * std::fabs(exact)) << want[i].key;
    EXPECT_EQ(ours[i].value.find_first_not_of("0123456789.E+-"), std::string::npos) << ours[i].value << ": C form";
    // the fewest digits: one digit less reads as another double
    std::string mantissa;
    for (char c : ours[i].value.substr(0, ours[i].value.find('E')))
      if (c >= '0' && c <= '9' && (c != '0' || !mantissa.empty())) mantissa += c;
    const int digits = static_cast<int>(mantissa.size());  // significant, leading zeros not counted
    if (digits > 1) {
      char shorter[400];
      std::snprintf(shorter, sizeof shorter, "%.*G", digits - 1, value);
      EXPECT_NE(std::strtod(shorter, nullptr), value) << ours[i].value << " has a digit too many";
    }
  }
}

}  // namespace
