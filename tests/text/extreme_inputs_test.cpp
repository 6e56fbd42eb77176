// The extreme values any input can hold: every computation and the report
// give defined output for each (run under the sanitizers in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "compute/record_fields.h"
#include "text/report_text.h"
#include "report_lines.h"
#include "scratch_folder.h"

namespace {

const double kDoubles[] = {DBL_MAX,  -DBL_MAX,  DBL_MIN,  std::numeric_limits<double>::denorm_min(),
                           -DBL_MIN, INFINITY,  -INFINITY, std::numeric_limits<double>::quiet_NaN(),
                           -0.0,     1e-300,    1e300};
const int kInts[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};

// What the user can type: every input, and y1, a result that takes a typed value.
template <typename T, std::size_t N>
std::vector<RecordField<T>> typedFields(const RecordField<T> (&fields)[N]) {
  std::vector<RecordField<T>> typed;
  for (const RecordField<T>& f : fields)
    if (typedInput(f.role) || std::strcmp(f.name, "y1") == 0)
      typed.push_back(f);
  return typed;
}
const std::vector<RecordField<double>> kDoubleInputs = typedFields(kDoubleFields);
const std::vector<RecordField<int>> kIntInputs = typedFields(kIntFields);

std::string text(const char* form, double v) {
  char s[512];
  std::snprintf(s, sizeof s, form, v);
  return s;
}

// What a Compute and a report do with the record, the rows in the table's
// own texts. The fill sets the row count; a count from elsewhere is put in
// after it, as the report then finds it.
std::string computeAndReport(FlowCase f, const int* tableRows = nullptr) {
  computeReferenceValues(f);
  const std::vector<TableRow> rows = refinementTexts(computeRefinementLevels(f)).rows;
  if (tableRows) f.tableRows = *tableRows;
  return reportText(f, rows);
}

// The published report's lines, six of them the table's rows.
const std::size_t kReportLineCount = reportLines(readFile(std::string(MORVANE_TEST_DATA) + "/default_report.out")).size();

// The lines around the table, and a line a row: six, or fewer for a row
// count below six.
std::size_t linesFor(int tableRows) { return kReportLineCount - 6 + static_cast<std::size_t>(std::clamp(tableRows, 0, 6)); }

void expectWellFormed(const std::string& report, const std::string& what, std::size_t lineCount = kReportLineCount) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == '\n') ADD_FAILURE() << what << ": lone LF";
    if (report[i] == '\r') {
      if (i + 1 >= report.size() || report[i + 1] != '\n') ADD_FAILURE() << what << ": lone CR";
      ++lines, ++i;
    }
  }
  EXPECT_EQ(lines, lineCount) << what;
  EXPECT_NE(report.find("   Refinement   SizeOfCell    k1= 1.20  k1= 1.25  k1=1.3\r\n"), std::string::npos) << what;
}

TEST(ExtremeInputs, EveryDoubleInputAtEveryExtreme) {
  for (int given : {0, 1}) {
    for (const RecordField<double>& input : kDoubleInputs) {
      for (double v : kDoubles) {
        FlowCase f{};
        setDefaults(f);
        f.tempGiven = given;
        f.*input.member = v;
        const std::string what = std::string(input.name) + " = " + text("%g", v);
        expectWellFormed(computeAndReport(f), what);
      }
    }
  }
}

TEST(ExtremeInputs, EveryIntInputAtEveryExtreme) {
  for (const RecordField<int>& input : kIntInputs) {
    for (int v : kInts) {
      FlowCase f{};
      setDefaults(f);
      f.*input.member = v;
      expectWellFormed(computeAndReport(f), std::string(input.name) + " = " + std::to_string(v));
    }
  }
}

// A row count that no fill has set (the fill always sets 6): the report
// writes as many of the table's six rows as the count asks for, never more,
// and none for a count below 1.
TEST(ExtremeInputs, ReportOfATableRowCountNoFillHasSet) {
  struct RowCount {
    int tableRows;
    std::size_t rowLines;
  };
  const RowCount cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {5, 5}, {6, 6}, {7, 6}, {INT_MAX, 6}};
  const std::vector<TableRow> table(6, TableRow{"5", {"1.56E-01", "47.4", "39.7", "34.5"}});
  const std::string rowLine = "        5        1.56E-01        47.4      39.7      34.5";
  for (const RowCount& c : cases) {
    FlowCase f{};
    setDefaults(f);
    computeReferenceValues(f);
    f.tableRows = c.tableRows;
    const std::vector<std::string> lines = reportLines(reportText(f, table));
    const std::size_t first = firstRowLine(lines);
    ASSERT_EQ(lines.size(), first + c.rowLines + 1) << c.tableRows << ": the rows, then the closing rule";
    EXPECT_EQ(lines[first - 1], std::string(58, '-')) << c.tableRows;
    for (std::size_t i = 0; i < c.rowLines; ++i) {
      const std::string& l = lines[first + i];
      // the spacing follows the level computed from the count: 7 spaces from level 10 on
      const std::int64_t level = std::int64_t{f.maxRefinement} - c.tableRows + 1 + static_cast<std::int64_t>(i);
      EXPECT_EQ(l, level <= 9 ? rowLine : rowLine.substr(1)) << c.tableRows << " row " << i;
    }
    EXPECT_EQ(lines.back(), std::string(58, '-')) << c.tableRows;
  }
}

TEST(ExtremeInputs, AllInputsExtremeAtOnce) {
  for (double v : kDoubles) {
    for (int n : kInts) {
      FlowCase f{};
      setDefaults(f);
      for (const RecordField<double>& input : kDoubleInputs) f.*input.member = v;
      for (const RecordField<int>& input : kIntInputs) f.*input.member = n;
      expectWellFormed(computeAndReport(f, &n), text("%g", v) + " / " + std::to_string(n), linesFor(n));
    }
  }
}

}  // namespace
