// A whole report for an arbitrary record, its table rows in the table's own
// texts: 34 lines with CR LF breaks; every number of the record reads back as
// its value rounded to six significant digits; every row line carries the
// level's spacing and the table's texts, and those texts read back as the
// row's values.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/refinement_levels.h"
#include "text/report_text.h"
#include "report_check.h"
#include "report_lines.h"

namespace {

struct Field {
  std::size_t line;  // 1-based
  const char* before;
  double FlowCase::*field;
  const char* after;
};

const Field kFields[] = {
    {2, " Mach = ", &FlowCase::mach, ""},
    {3, " Re   = ", &FlowCase::reynolds, ""},
    {4, " Alfa = ", &FlowCase::alphaDeg, " grad"},
    {6, " Tref = ", &FlowCase::tRef, " grad K"},
    {7, " Lref = ", &FlowCase::lRef, " m"},
    {8, " Sref = ", &FlowCase::sRef, " m*m"},
    {11, " Uref = ", &FlowCase::uRef, " m/sec"},
    {12, " Ux   = ", &FlowCase::ux, "       Uy   = "},
    {12, "       Uy   = ", &FlowCase::uy, ""},
    {13, " Mu   = ", &FlowCase::mu, " Pa*sec"},
    {14, " Nu   = ", &FlowCase::nu, " (m*m)/sec"},
    {15, " Rho  = ", &FlowCase::rho, " kg/(m*m*m)"},
    {16, " P    = ", &FlowCase::pressure, " Pa = N/(m*m)"},
    {18, "   0.5*Rho*U*U  = ", &FlowCase::dynPressure, " kg/(m*sec*sec)"},
    {19, " S*0.5*Rho*U*U  = ", &FlowCase::refForce, " kg*m/(sec*sec)"},
    {21, " Lift direction  X=", &FlowCase::liftDirX, "    Y="},
    {21, "    Y=", &FlowCase::liftDirY, ""},
    {22, " Drag direction  X=", &FlowCase::dragDirX, "    Y="},
    {22, "    Y=", &FlowCase::dragDirY, ""},
    {24, "   Data for BL node distribution   Yplus=", &FlowCase::yPlus, "    Y1="},
    {24, "    Y1=", &FlowCase::y1, ""},
};

// A table text of a number: a non-finite value spelled by the C library's
// words (upper case in the exponent form: "-NAN", "INF"), a finite one within half a unit of its last shown digit, that unit
// being 10^(exponent - decimals) for "%.2E" (exponent from the text) and
// 10^-1 for "%.1f".
bool tableTextReadsBack(const std::string& text, double v, bool exponentForm) {
  if (!std::isfinite(v)) {
    std::string word = std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf";
    if (exponentForm)
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text == word || (std::isnan(v) && text == "-" + word);
  }
  char* end;
  const long double back = std::strtold(text.c_str(), &end);
  if (*end) return false;
  long double unit = 0.1L;
  if (exponentForm) {
    const std::size_t e = text.find('E');
    if (e == std::string::npos || text.find('.') != e - 3) return false;
    unit = std::pow(10.0L, static_cast<long double>(std::atoi(text.c_str() + e + 1) - 2));
  }
  const long double value = v;
  return std::fabs(back - value) <= unit * 0.5L + std::fabs(value) * 1e-18L;
}

std::string rowLine(std::int64_t level, const TableRow& row) {
  return std::string(level <= 9 ? 8 : 7, ' ') + row.header + "        " + row.cells[0] + "        " + row.cells[1] +
         "      " + row.cells[2] + "      " + row.cells[3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FlowCase f{};
  setDefaults(f);
  std::memcpy(&f, data, size < sizeof f ? size : sizeof f);

  const RefinementLevels t = computeRefinementLevels(f);  // the table as the window fills it
  const std::vector<TableRow> rows = refinementTexts(t).rows;
  const FlowCase before = f;
  const std::string report = reportText(f, rows);
  if (f.refinementLevel != f.maxRefinement) std::abort();

  const std::vector<std::string> lines = reportLines(report);
  if (lines.size() != 34) std::abort();
  for (const std::string& l : lines)
    if (l.find_first_of("\r\n") != std::string::npos) std::abort();  // no lone CR or LF
  if (lines[33] != std::string(58, '-')) std::abort();

  for (const Field& fd : kFields) {
    const std::string& l = lines[fd.line - 1];
    const std::size_t start = l.find(fd.before);
    if (start == std::string::npos) std::abort();
    const std::size_t from = start + std::strlen(fd.before);
    const std::size_t to = *fd.after ? l.find(fd.after, from) : l.size();
    if (to == std::string::npos) std::abort();
    if (!reportcheck::readsBack(l.substr(from, to - from), before.*fd.field)) {
      std::fprintf(stderr, "line %zu: '%s' for %.17g\n", fd.line, l.c_str(), before.*fd.field);
      std::abort();
    }
  }

  for (int i = 0; i < RefinementLevels::kLevels; ++i) {
    const std::int64_t level = std::int64_t{before.maxRefinement} - 5 + i;  // rows end at maxRefinement
    const TableRow& row = rows[static_cast<std::size_t>(i)];
    const RefinementRow& values = t.row[i];
    bool ok = lines[27 + static_cast<std::size_t>(i)] == rowLine(level, row) && row.header == std::to_string(level) &&
              tableTextReadsBack(row.cells[0], values.cellSize, true);
    for (int c = 0; c < 3; ++c) ok = ok && tableTextReadsBack(row.cells[c + 1], values.nodeCount[c], false);
    if (!ok) {
      std::fprintf(stderr, "row line %d: '%s'\n", 28 + i, lines[27 + static_cast<std::size_t>(i)].c_str());
      std::abort();
    }
  }
  return 0;
}
