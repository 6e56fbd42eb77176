// The report's number format and text, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "compute/flow_case.h"
#include "compute/reference_values.h"
#include "double_bits.h"
#include "records.h"
#include "report_lines.h"
#include "compute/refinement_levels.h"
#include "text/refinement_texts.h"
#include "text/report_number.h"
#include "text/report_text.h"
#include "scratch_folder.h"
#include "worked_cases.h"

namespace {

// One double and the exact text the report must print for it; the name appears when the comparison
// fails.
struct NumberCase {
  const char* name;
  double value;
  const char* text;
};

// The texts keep six significant digits, drop trailing zeros, and use an exponent of at least
// three digits once the decimal exponent is below -4 or above 5. The exponent is judged after
// rounding: 0.000099999996 rounds to 1.00000e-4, so it prints as 0.0001, while 999999.5 carries to
// 1e+006. Exact ties go away from zero: 1234565 gives 1.23457e+006, where rounding to even would
// give 1.23456e+006. Among the NaNs, a clear top mantissa bit gives SNAN; a set one gives QNAN,
// except that the negative NaN with no other payload is IND.
const std::vector<NumberCase> kNumbers = {
    // the report's worked examples
    {"0.8", 0.8, "0.8"},
    {"5.0e6", 5.0e6, "5e+006"},
    {"1", 1.0, "1"},
    {"293", 293.0, "293"},
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"uRef", 274.5167572, "274.517"},
    {"pressure", 27773.1422, "27773.1"},
    {"six digits before the point", 123456.7, "123457"},
    {"seven digits", 1234567.0, "1.23457e+006"},
    {"exactly halfway rounds away from zero", 1234565.0, "1.23457e+006"},
    {"negative halfway", -1234565.0, "-1.23457e+006"},
    {"rho", 0.3301598, "0.33016"},
    {"smallest positional exponent", 0.000123456, "0.000123456"},
    {"mu", 1.812688e-05, "1.81269e-005"},
    {"y1", 5.511004e-06, "5.511e-006"},
    {"1.5e-05", 1.5e-05, "1.5e-005"},
    // carries
    {"carry into a new digit", 999999.5, "1e+006"},
    {"carry below the point", 9.9999950000000006, "10"},
    {"no carry just below halfway", 999999.4, "999999"},
    // the borders of the positional form, on both sides
    {"exponent -4", 0.0001, "0.0001"},
    {"exponent -5", 0.00001, "1e-005"},
    {"just below 1e-4 rounds up to it", 0.000099999996, "0.0001"},
    {"exponent 5", 100000.0, "100000"},
    {"exponent 6", 1000000.0, "1e+006"},
    {"negative", -274.5167572, "-274.517"},
    // far ends of the doubles
    {"three-digit exponent", 1e-300, "1e-300"},
    {"largest double", 1.7976931348623157e308, "1.79769e+308"},
    {"smallest subnormal", 4.9406564584124654e-324, "4.94066e-324"},
    {"smallest normal", 2.2250738585072014e-308, "2.22507e-308"},
    // non-finite values, by their bit patterns
    {"infinity", fromBits(0x7FF0000000000000u), "1.#INF"},
    {"minus infinity", fromBits(0xFFF0000000000000u), "-1.#INF"},
    {"indefinite (0/0)", fromBits(0xFFF8000000000000u), "-1.#IND"},
    {"positive quiet NaN", fromBits(0x7FF8000000000000u), "1.#QNAN"},
    {"quiet NaN with payload", fromBits(0x7FF8000000000001u), "1.#QNAN"},
    {"negative quiet NaN with payload", fromBits(0xFFF8000000000001u), "-1.#QNAN"},
    {"all-ones NaN", fromBits(0x7FFFFFFFFFFFFFFFu), "1.#QNAN"},
    {"signalling NaN", fromBits(0x7FF0000000000001u), "1.#SNAN"},
    {"negative signalling NaN", fromBits(0xFFF4000000000000u), "-1.#SNAN"},
};

TEST(ReportNumber, Cases) {
  for (const NumberCase& c : kNumbers) EXPECT_EQ(formatReportNumber(c.value), c.text) << c.name;
}

// On x86 an invalid operation yields the quiet NaN with its sign set and no payload, the bit
// pattern 0xFFF8000000000000 that the table above lists as the indefinite. The expected texts rest
// on that.
TEST(ReportNumber, InvalidOperationsGiveTheIndefinite) {
  // Volatile makes the program do the arithmetic when it runs. A compiler folding 0/0 to a
  // constant could choose a NaN of the other sign, which would print as 1.#QNAN.
  volatile double zero = 0.0;
  volatile double inf = INFINITY;
  EXPECT_EQ(formatReportNumber(zero / zero), "-1.#IND");
  EXPECT_EQ(formatReportNumber(inf * zero), "-1.#IND");
  EXPECT_EQ(formatReportNumber(std::sqrt(-1.0 - zero)), "-1.#IND");
}

// A locale with a decimal comma.
TEST(ReportNumber, PointWhateverTheLocale) {
  if (const std::string none = useCommaLocale(); !none.empty()) GTEST_SKIP() << none;
  // The probe shows that the C library's printf really writes a comma now; without it the checks
  // below could pass with the locale never in force.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << "the locale does use a comma";
  EXPECT_EQ(formatReportNumber(0.3301598), "0.33016");
  EXPECT_EQ(formatReportNumber(1.812688e-05), "1.81269e-005");
  // The checks above are EXPECTs, which do not leave the test, so this line is reached even when
  // one of them fails.
  leaveCommaLocale();
}

// MORVANE_TEST_DATA is a macro naming the data folder. The function also runs while the globals
// below are initialized, before any test starts.
std::string fixture(const char* name) { return readFile(std::string(MORVANE_TEST_DATA) + "/" + name); }

// The lines of a report with a whole table, as the published report has them.
const std::size_t kReportLineCount = reportLines(fixture("default_report.out")).size();

// The defaults as a report finds them: computed, the table filled (six rows).
FlowCase reportedDefaults() {
  // Each caller gets its own copy by value, so a test may edit the record without changing what
  // the next one sees.
  FlowCase f = computedDefaults();
  f.tableRows = 6;
  return f;
}

// The table's level rows of the defaults, as worked out apart from the
// program (tests/data/worked_cases.py), which is the manual's table.
const std::vector<TableRow> kDefaultRows = [] {
  std::vector<TableRow> rows;
  // A worked row holds five texts: the header first, then the four cells. Tests below index rows 0
  // to 5, so the case named "defaults" has to supply six rows.
  for (const WorkedCase& c : workedCases())
    if (c.name == "defaults")
      for (const std::vector<std::string>& r : c.rows) rows.push_back({r[0], {r[1], r[2], r[3], r[4]}});
  return rows;
}();

TEST(ReportText, DefaultsByteForByte) {
  FlowCase f = reportedDefaults();
  f.refinementLevel = -7;  // a working value the report does not read
  EXPECT_EQ(reportText(f, kDefaultRows), fixture("default_report.out"));
}

// Each worked case's table texts and whole report, byte for byte. The
// fixtures are written by tests/data/worked_cases.py from its own values and
// number forms, never by the program.
TEST(ReportText, WorkedCasesTableAndReportByteForByte) {
  for (const WorkedCase& c : workedCases()) {
    // The whole chain runs on a copy of the inputs: the reference values are written into the
    // record, the levels are computed from that record, the levels become texts, and the report
    // takes those texts.
    FlowCase f = c.inputs;
    computeReferenceValues(f);
    const RefinementTexts t = refinementTexts(computeRefinementLevels(f));
    EXPECT_EQ(t.yPlus, c.yPlusText) << c.name;
    EXPECT_EQ(t.y1, c.y1Text) << c.name;
    EXPECT_EQ(t.ratio[0], "k = 1.2") << c.name;
    EXPECT_EQ(t.ratio[1], "k = 1.25") << c.name;
    EXPECT_EQ(t.ratio[2], "k = 1.3") << c.name;
    // This has to be an ASSERT: the loop below counts by the worked rows and indexes the
    // program's, so a shorter table would be read past its end.
    ASSERT_EQ(t.rows.size(), c.rows.size()) << c.name;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      const TableRow& row = t.rows[r];
      // Header and cells are put into one vector to match the five-text layout of the worked rows,
      // so a failure prints the whole row.
      EXPECT_EQ((std::vector<std::string>{row.header, row.cells[0], row.cells[1], row.cells[2], row.cells[3]}),
                c.rows[r])
          << c.name << ", level row " << r;
    }
    // The report is given the rows just produced, not the fixture's, so a wrong cell text shows up
    // here as well.
    const std::string report = reportText(f, t.rows);
    EXPECT_EQ(report, fixture(c.report.c_str())) << c.name;
  }
}

// The report's values that are not numbers, named as their lines name them.
TEST(ReportText, NonNumbersNamedAsTheirLinesNameThem) {
  FlowCase f = reportedDefaults();
  EXPECT_EQ(nonNumbersIn(f, kDefaultRows), std::vector<std::string>{}) << "the defaults: none";
  f.mach = 0;  // no speed: rho and p infinite, q and F 0*inf, y1 0/0
  computeReferenceValues(f);
  // The table is judged by its texts, not by numbers: a cell reading "inf" or "-NAN" marks its
  // row, and the row is named by its level. Rows 0 and 5 are levels 5 and 10.
  std::vector<TableRow> rows = kDefaultRows;
  rows[0].cells[1] = "inf";
  rows[5].cells[0] = "-NAN";
  EXPECT_EQ(nonNumbersIn(f, rows),
            (std::vector<std::string>{"Rho", "P", "0.5*Rho*U*U", "S*0.5*Rho*U*U", "Data for BL node distribution Y1",
                                      "level 5", "level 10"}));
  // A fresh record clears the values left by Mach 0. There is no recompute this time, so the two
  // fields set by hand are the ones expected.
  f = reportedDefaults();
  f.liftDirY = -INFINITY;
  f.ux = NAN;
  // Names follow the order of the report's lines, not the order of the assignments: Ux is set last
  // and listed first.
  EXPECT_EQ(nonNumbersIn(f, kDefaultRows), (std::vector<std::string>{"Ux", "Lift direction Y"}));
}

// The report's values a Compute made zero from inputs none of which is zero,
// named as their lines name them; a zero from a zero input is a true zero.
TEST(ReportText, ZerosFromAnUnderflowNamedAsTheirLinesNameThem) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(FlowCase&);
    std::vector<std::string> zeros;
  };
  // Worked for the small angle: 1e-323 degrees times pi/180 is about 1.7e-325, less than half the
  // smallest double (4.9e-324), so it rounds to 0. The angle typed is not zero, so the zeros that
  // follow from it are reported, unlike those of the default angle 0.
  const Case cases[] = {
      {"the defaults: the angle 0 makes Uy and two directions truly 0", [](FlowCase&) {}, {}},
      {"Re 5e-324: Nu infinite, so Rho and all after it 0", [](FlowCase& f) { f.reynolds = 5e-324; },
       {"Rho", "P", "0.5*Rho*U*U", "S*0.5*Rho*U*U", "Data for BL node distribution Y1"}},
      {"an angle of 1e-323 degrees is 0 in radians", [](FlowCase& f) { f.alphaDeg = 1e-323; },
       {"Uy", "Lift direction X", "Drag direction Y"}},
      {"the same, To given", [](FlowCase& f) { f.alphaDeg = 1e-323, f.tempGiven = 0; },
       {"Uy", "Lift direction X", "Drag direction Y"}},
  };
  for (const Case& c : cases) {
    FlowCase f = reportedDefaults();
    // The edit comes before the compute, so that the zeros arise from the edited inputs.
    c.edit(f);
    computeReferenceValues(f);
    EXPECT_EQ(underflowsIn(f), c.zeros) << c.name;
  }
}

// An empty list adds no clause, two empty lists give an empty text, and when both have names the
// clauses are joined by a semicolon, non-numbers first.
TEST(ReportText, OddValuesInOneSentence) {
  EXPECT_EQ(oddValuesText({}, {}), "");
  EXPECT_EQ(oddValuesText({"Nu", "level 5"}, {}), "values that are not numbers (an overflow or a division by zero): Nu, level 5");
  EXPECT_EQ(oddValuesText({}, {"Rho"}), "zeros from an underflow (values too close to zero for a double): Rho");
  EXPECT_EQ(oddValuesText({"Nu"}, {"Rho", "P"}),
            "values that are not numbers (an overflow or a division by zero): Nu; zeros from an underflow (values "
            "too close to zero for a double): Rho, P");
}

struct SpacingCase {
  const char* name;
  int maxRefinement;
  std::vector<int> spaces;  // leading spaces of the six row lines
};

// Row i stands for level maxRefinement - 5 + i, and its line starts with 8 spaces for a level
// below 10, otherwise 7. With a maximum of 10 the levels are 5 to 10, so just the last row gets 7;
// with 20 they are 15 to 20 and all six get 7, though the row headers still read 5 to 10.
TEST(ReportText, RowSpacingFollowsTheLevelComputedAfresh) {
  const std::vector<SpacingCase> cases = {
      {"levels 5 to 10", 10, {8, 8, 8, 8, 8, 7}},
      {"levels -2 to 3", 3, {8, 8, 8, 8, 8, 8}},
      {"levels 95 to 100", 100, {7, 7, 7, 7, 7, 7}},
      {"stale table of 10, field set to 20", 20, {7, 7, 7, 7, 7, 7}},
  };
  for (const SpacingCase& c : cases) {
    FlowCase f = reportedDefaults();
    f.maxRefinement = c.maxRefinement;
    const std::vector<std::string> l = reportLines(reportText(f, kDefaultRows));
    ASSERT_EQ(l.size(), kReportLineCount);
    // Fixes where the rows lie before the loop indexes them: a lost or extra row would otherwise
    // compare the wrong lines or run past the end.
    ASSERT_EQ(firstRowLine(l) + 6 + 1, l.size()) << "six rows, then the closing rule";
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string& line = l[firstRowLine(l) + i];
      const TableRow& row = kDefaultRows[i];
      EXPECT_EQ(line.find_first_not_of(' '), static_cast<std::size_t>(c.spaces[i])) << c.name << ": " << line;
      // The gaps are fixed runs of 8, 8, 6 and 6 spaces, not padding to a column, so a longer cell
      // pushes the rest of its line to the right.
      EXPECT_EQ(line.substr(line.find_first_not_of(' ')), row.header + "        " + row.cells[0] + "        " +
                                                              row.cells[1] + "      " + row.cells[2] + "      " +
                                                              row.cells[3])
          << c.name;
    }
  }
}

// The cells can be edited, and a paste may carry line breaks: the report
// keeps its lines.
TEST(ReportText, LineBreaksPastedIntoTableTextsAreWrittenAsSpaces) {
  struct Pasted {
    const char* name;
    std::string text, written;
  };
  const std::vector<Pasted> cases = {
      {"LF", "47.4\n12", "47.4 12"},
      {"CR LF, one break", "47.4\r\n12", "47.4 12"},
      {"lone CR", "47.4\r12", "47.4 12"},
      {"two breaks", "\n\n", "  "},
  };
  for (const Pasted& c : cases) {
    FlowCase f = reportedDefaults();
    std::vector<TableRow> rows = kDefaultRows;
    // One paste goes into a cell and one into a header, in the first and last rows, so both kinds
    // of text and both ends of the table are covered.
    rows[0].cells[1] = c.text;
    rows[5].header = c.text;
    const std::vector<std::string> l = reportLines(reportText(f, rows));
    // A break that got through would add a line, and this count would show it.
    ASSERT_EQ(l.size(), kReportLineCount) << c.name;
    const std::size_t first = firstRowLine(l);
    ASSERT_EQ(first + 6 + 1, l.size()) << c.name;
    EXPECT_EQ(l[first], "        5        1.56E-01        " + c.written + "      39.7      34.5") << c.name;
    // The line still starts with 7 spaces although its header is now pasted text, because the
    // indent comes from level 10 in the record.
    EXPECT_EQ(l[first + 5], "       " + c.written + "        4.88E-03        28.4      24.2      21.3") << c.name;
  }
}

struct LineCase {
  const char* name;
  void (*edit)(FlowCase&);
  // When false, the stored results stay as they were, so a changed input stands beside old
  // results: Mach reads 0.5 while Uref is still 274.517.
  bool recompute;
  const char* text;  // the whole line, found by its label (the text up to its first '=')
};

TEST(ReportText, LinesForEditedAndDegenerateRecords) {
  // Worked for the total temperature: at the default Mach 0.8 the ratio is 1 + 0.2 x 0.64 = 1.128,
  // and 300 / 1.128 = 265.957.
  const std::vector<LineCase> cases = {
      {"edited after Compute: the new input", [](FlowCase& f) { f.mach = 0.5; }, false, " Mach = 0.5"},
      {"edited after Compute: the old result", [](FlowCase& f) { f.mach = 0.5; }, false, " Uref = 274.517 m/sec"},
      {"mach 0: density", [](FlowCase& f) { f.mach = 0; }, true, " Rho  = 1.#INF kg/(m*m*m)"},
      {"mach 0: dynamic pressure", [](FlowCase& f) { f.mach = 0; }, true, "   0.5*Rho*U*U  = -1.#IND kg/(m*sec*sec)"},
      {"total temperature given: derived static one", [](FlowCase& f) { f.tempGiven = 0; f.tTotal = 300; }, true,
       " Tref = 265.957 grad K"},
      {"negative zero lift X", [](FlowCase&) {}, false, " Lift direction  X=0    Y=1"},
      {"a typed result", [](FlowCase& f) { f.y1 = 1.5e-5; }, false,
       "   Data for BL node distribution   Yplus=1    Y1=1.5e-005"},
  };
  for (const LineCase& c : cases) {
    FlowCase f = reportedDefaults();
    c.edit(f);
    if (c.recompute) computeReferenceValues(f);
    const std::vector<std::string> l = reportLines(reportText(f, kDefaultRows));
    ASSERT_EQ(l.size(), kReportLineCount) << c.name;
    // The label finds the line and the whole line is then compared, so the units and any second
    // value on it are checked too.
    EXPECT_EQ(lineLabelledAs(l, c.text), c.text) << c.name;
  }
}

}  // namespace
