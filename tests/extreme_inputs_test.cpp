// The extreme values any input can hold: every computation and the report
// give defined output for each (run under the sanitizers in CI).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "record_fields.h"
#include "report/report_text.h"

namespace {

// Puts boundary values of double and int into a default record, one field at a time and then all
// at once, and checks the shape of the resulting report, not its numbers. Each record goes through
// the reference values, the refinement table and the report text in that order, since each step
// uses what the earlier ones left in the record. A separate test hands the report fixed rows, so
// that it meets row counts the table step would replace.
const double kDoubles[] = {DBL_MAX,  -DBL_MAX,  DBL_MIN,  std::numeric_limits<double>::denorm_min(),
                           -DBL_MIN, INFINITY,  -INFINITY, std::numeric_limits<double>::quiet_NaN(),
                           -0.0,     1e-300,    1e300};
const int kInts[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};

const DoubleField kDoubleInputs[] = {
    {&FlowCase::mach, "mach"},         {&FlowCase::tRef, "tRef"},
    {&FlowCase::reynolds, "reynolds"}, {&FlowCase::lRef, "lRef"},
    {&FlowCase::sRef, "sRef"},         {&FlowCase::alphaDeg, "alphaDeg"},
    {&FlowCase::tTotal, "tTotal"},     {&FlowCase::growthRatio, "growthRatio"},
    {&FlowCase::xOverLRef, "xOverLRef"}, {&FlowCase::yPlus, "yPlus"},
    {&FlowCase::initialCellSize, "initialCellSize"}, {&FlowCase::y1, "y1 (typed result)"},
};
const IntField kIntInputs[] = {
    {&FlowCase::maxRefinement, "maxRefinement"}, {&FlowCase::cellCount, "cellCount"},
    {&FlowCase::tempGiven, "tempGiven"}, {&FlowCase::tableRows, "tableRows"},
};

std::string text(const char* form, double v) {
  // The longest text asked for here is "%.1f" of -DBL_MAX: a sign, 309 digits, the point, one
  // decimal and the terminator, 313 bytes in all.
  char s[512];
  std::snprintf(s, sizeof s, form, v);
  return s;
}

// What a Compute and a report do with the record, the table texts formatted
// as the table formats them.
std::string computeAndReport(FlowCase f) {
  // Works on the by-value copy, so the caller's record keeps its inputs for another run. It comes
  // first because the table's node counts are derived from y1.
  computeReferenceValues(f);
  const RefinementLevels t = computeRefinementLevels(f);
  std::vector<ReportRow> rows;
  for (const RefinementRow& r : t.row) {
    // Cell 0 holds the cell size, so node count c goes to cell c + 1.
    ReportRow row{std::to_string(r.level), {text("%.2E", r.cellSize)}};
    for (int c = 0; c < 3; ++c) row.cells[c + 1] = text("%.1f", r.nodeCount[c]);
    rows.push_back(row);
  }
  return reportText(f, rows);
}

void expectWellFormed(const std::string& report, const std::string& what) {
  // Starts at 1 because the last line has no line break: 34 lines mean 33 CR LF pairs.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == '\n') ADD_FAILURE() << what << ": lone LF";
    if (report[i] == '\r') {
      if (i + 1 >= report.size() || report[i + 1] != '\n') ADD_FAILURE() << what << ": lone CR";
      // The extra step passes over the LF of a pair, so the LF check above sees only unpaired
      // ones.
      ++lines, ++i;
    }
  }
  EXPECT_EQ(lines, 34u) << what;
  EXPECT_NE(report.find("   Refinement   SizeOfCell    k1= 1.20  k1= 1.25  k1=1.3\r\n"), std::string::npos) << what;
}

TEST(ExtremeInputs, EveryDoubleInputAtEveryExtreme) {
  // Both settings are needed, as tempGiven decides whether tRef or tTotal is read and the other
  // derived.
  for (int given : {0, 1}) {
    for (const DoubleField& input : kDoubleInputs) {
      for (double v : kDoubles) {
        FlowCase f{};
        setDefaults(f);
        f.tempGiven = given;
        f.*input.field = v;
        const std::string what = std::string(input.name) + " = " + text("%g", v);
        const std::string once = computeAndReport(f);
        expectWellFormed(once, what);
        EXPECT_EQ(computeAndReport(f), once) << what << ": the same every time";
      }
    }
  }
}

TEST(ExtremeInputs, EveryIntInputAtEveryExtreme) {
  for (const IntField& input : kIntInputs) {
    for (int v : kInts) {
      FlowCase f{};
      setDefaults(f);
      f.*input.field = v;
      expectWellFormed(computeAndReport(f), std::string(input.name) + " = " + std::to_string(v));
    }
  }
}

TEST(ExtremeInputs, ReportOfATableRowCountNoFillHasSet) {
  for (int rows : kInts) {
    FlowCase f{};
    setDefaults(f);
    computeReferenceValues(f);
    // Set after the computation and with no table step following, so the extreme count reaches
    // reportText unchanged.
    f.tableRows = rows;
    const std::vector<ReportRow> table(6, ReportRow{"5", {"1.56E-01", "47.4", "39.7", "34.5"}});
    const std::string report = reportText(f, table);
    EXPECT_EQ(report.substr(report.size() - 58), std::string(58, '-')) << rows;
  }
}

TEST(ExtremeInputs, AllInputsExtremeAtOnce) {
  for (double v : kDoubles) {
    for (int n : kInts) {
      FlowCase f{};
      setDefaults(f);
      for (const DoubleField& input : kDoubleInputs) f.*input.field = v;
      for (const IntField& input : kIntInputs) f.*input.field = n;
      expectWellFormed(computeAndReport(f), text("%g", v) + " / " + std::to_string(n));
    }
  }
}

}  // namespace
