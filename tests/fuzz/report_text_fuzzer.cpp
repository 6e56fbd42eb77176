// A whole report for an arbitrary record, its table rows in the table's own
// texts: its lines with CR LF breaks, the record only read; every number of the record reads back as
// its value rounded to six significant digits; every row line carries the
// level's spacing and the table's texts, and those texts read back as the
// row's values.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/refinement_levels.h"
#include "text/report_layout.h"
#include "text/report_text.h"
#include "report_check.h"
#include "report_lines.h"

namespace {

// Every value's text on its line: found after the text before it, up to the
// text after it (the next value's lead, or the unit), and read back as the
// record's value. The values come from the report's own list of lines; what
// they must read back as is the check's own (report_check.h).
bool valueReadsBack(const std::string& line, const char* before, const char* after, double v) {
  const std::size_t start = line.find(before);
  if (start == std::string::npos) return false;
  const std::size_t from = start + std::strlen(before);
  const std::size_t to = *after ? line.find(after, from) : line.size();
  return to != std::string::npos && reportcheck::readsBack(line.substr(from, to - from), v);
}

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

  const std::vector<std::string> lines = reportLines(report);
  const std::size_t first = firstRowLine(lines);
  if (first != std::size(kReportLines) || lines.size() != first + RefinementLevels::kLevels + 1) std::abort();
  for (const std::string& l : lines)
    if (l.find_first_of("\r\n") != std::string::npos) std::abort();  // no lone CR or LF
  if (lines.back() != std::string(58, '-')) std::abort();

  for (std::size_t n = 0; n < std::size(kReportLines); ++n) {
    const ReportLine& l = kReportLines[n];
    const char* afterFirst = l.second.before ? l.second.before : l.after;
    const bool ok = !l.first.member ? lines[n] == l.first.before
                                    : valueReadsBack(lines[n], l.first.before, afterFirst, before.*l.first.member) &&
                                          (!l.second.before ||
                                           valueReadsBack(lines[n], l.second.before, l.after, before.*l.second.member));
    if (!ok) {
      std::fprintf(stderr, "line %zu: '%s'\n", n + 1, lines[n].c_str());
      std::abort();
    }
  }

  for (int i = 0; i < RefinementLevels::kLevels; ++i) {
    const std::int64_t level = std::int64_t{before.maxRefinement} - 5 + i;  // rows end at maxRefinement
    const TableRow& row = rows[static_cast<std::size_t>(i)];
    const RefinementRow& values = t.row[i];
    bool ok = lines[first + static_cast<std::size_t>(i)] == rowLine(level, row) && row.header == std::to_string(level) &&
              tableTextReadsBack(row.cells[0], values.cellSize, true);
    for (int c = 0; c < 3; ++c) ok = ok && tableTextReadsBack(row.cells[c + 1], values.nodeCount[c], false);
    if (!ok) {
      std::fprintf(stderr, "row %d: '%s'\n", i, lines[first + static_cast<std::size_t>(i)].c_str());
      std::abort();
    }
  }
  return 0;
}
