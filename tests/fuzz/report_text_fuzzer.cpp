// A whole report for an arbitrary record: 34 lines with CR LF breaks, and
// every number reads back as its value rounded to six significant digits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/refinement_levels.h"
#include "report/report_text.h"

namespace {

std::string form(const char* f, double v) {
  char s[512];
  std::snprintf(s, sizeof s, f, v);
  return s;
}

// The token reads back as v rounded to six significant digits.
bool readsBack(const std::string& token, double v) {
  if (std::isinf(v)) return token == (v > 0 ? "1.#INF" : "-1.#INF");
  if (std::isnan(v)) return token.find("1.#") == 0 || token.find("-1.#") == 0;
  if (v == 0) return token == "0";
  char* end;
  const double back = std::strtod(token.c_str(), &end);
  if (*end || token.find(',') != std::string::npos) return false;
  // at most six significant digits
  if (std::strtod(form("%.5e", back).c_str(), nullptr) != back) return false;
  // within half a unit of the sixth digit (and a hair for the 17-digit step)
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(back))) - 5);
  return std::fabs(back - v) <= unit * (0.5 + 1e-9) || std::isinf(unit);
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FlowCase f{};
  setDefaults(f);
  std::memcpy(&f, data, size < sizeof f ? size : sizeof f);

  const RefinementLevels t = computeRefinementLevels(f);  // the table as the window fills it
  std::vector<ReportRow> rows;
  for (const RefinementRow& r : t.row) {
    ReportRow row{std::to_string(r.level), {form("%.2E", r.cellSize)}};
    for (int c = 0; c < 3; ++c) row.cells[c + 1] = form("%.1f", r.nodeCount[c]);
    rows.push_back(row);
  }
  const FlowCase before = f;
  const std::string report = reportText(f, rows);
  if (f.refinementLevel != f.maxRefinement) std::abort();

  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t br; (br = report.find("\r\n", at)) != std::string::npos; at = br + 2)
    lines.push_back(report.substr(at, br - at));
  lines.push_back(report.substr(at));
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
    if (!readsBack(l.substr(from, to - from), before.*fd.field)) {
      std::fprintf(stderr, "line %zu: '%s' for %.17g\n", fd.line, l.c_str(), before.*fd.field);
      std::abort();
    }
  }
  return 0;
}
