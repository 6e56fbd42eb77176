#include "report_text.h"

#include <sstream>

#include "compute/flow_case.h"
#include "compute/refinement_levels.h"
#include "report_number.h"

namespace {

const char* const kBreak = "\r\n";

void line(std::string& out, const std::string& text) {
  out += text;
  out += kBreak;
}

std::string dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

// A table text on one line: each line break pasted into a cell (CR LF, CR or
// LF) becomes a space, so the report keeps its lines.
std::string oneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

}  // namespace

std::string reportText(FlowCase& f, const std::vector<TableRow>& rows) {
  auto num = formatReportNumber;
  std::string out;
  out.reserve(1536);
  line(out, "--------Specified values --------");
  line(out, " Mach = " + num(f.mach));
  line(out, " Re   = " + num(f.reynolds));
  line(out, " Alfa = " + num(f.alphaDeg) + " grad");
  line(out, dashes(33));
  line(out, " Tref = " + num(f.tRef) + " grad K");
  line(out, " Lref = " + num(f.lRef) + " m");
  line(out, " Sref = " + num(f.sRef) + " m*m");
  line(out, dashes(33));
  line(out, "--------Calculated values -------");
  line(out, " Uref = " + num(f.uRef) + " m/sec");
  line(out, " Ux   = " + num(f.ux) + "       Uy   = " + num(f.uy));
  line(out, " Mu   = " + num(f.mu) + " Pa*sec");
  line(out, " Nu   = " + num(f.nu) + " (m*m)/sec");
  line(out, " Rho  = " + num(f.rho) + " kg/(m*m*m)");
  line(out, " P    = " + num(f.pressure) + " Pa = N/(m*m)");
  line(out, dashes(44));
  line(out, "   0.5*Rho*U*U  = " + num(f.dynPressure) + " kg/(m*sec*sec)");
  line(out, " S*0.5*Rho*U*U  = " + num(f.refForce) + " kg*m/(sec*sec)");
  line(out, dashes(44));
  line(out, " Lift direction  X=" + num(f.liftDirX) + "    Y=" + num(f.liftDirY));
  line(out, " Drag direction  X=" + num(f.dragDirX) + "    Y=" + num(f.dragDirY));
  line(out, dashes(58));
  line(out, "   Data for BL node distribution   Yplus=" + num(f.yPlus) + "    Y1=" + num(f.y1));
  line(out, dashes(58));
  line(out, "   Refinement   SizeOfCell    k1= 1.20  k1= 1.25  k1=1.3");
  line(out, dashes(58));
  constexpr int first = RefinementLevels::kFirstLevelRow;
  for (int r = first; r - first < f.tableRows && r - first < static_cast<int>(rows.size()); ++r) {
    const TableRow& row = rows[static_cast<std::size_t>(r - first)];
    const auto level = refinementLevelOfRow(f.maxRefinement, f.tableRows, r);
    f.refinementLevel = storedLevel(level);
    // right-aligns a one- or two-digit level in 9 characters
    std::string text(level <= 9 ? 8 : 7, ' ');
    text += oneLine(row.header);
    text += "        " + oneLine(row.cells[0]);
    text += "        " + oneLine(row.cells[1]);
    text += "      " + oneLine(row.cells[2]);
    text += "      " + oneLine(row.cells[3]);
    line(out, text);
  }
  out += dashes(58);  // the last line has no break after it
  return out;
}

namespace {

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The report writes a non-number with a '#' ("1.#INF", "-1.#IND"); the
// table's forms write "inf" or "nan", in either case, signed or not.
bool nonNumber(const std::string& word) {
  if (word.find('#') != std::string::npos) return true;
  std::string lower;
  for (char c : word.substr(!word.empty() && word[0] == '-' ? 1 : 0))
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "inf" || lower == "nan";
}

// A table row's line: its first word the level, a whole number.
bool levelRow(const std::string& word) {
  const std::size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
  return word.size() > digits && word.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

std::vector<std::string> nonNumbersIn(const std::string& report) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= report.size()) {
    std::size_t end = report.find(kBreak, from);
    if (end == std::string::npos) end = report.size();
    const std::string text = report.substr(from, end - from);
    from = end + 2;
    if (text.find('=') == std::string::npos) {  // a table row (its level, then its cells) or a rule
      std::istringstream words(text);
      std::string level, word;
      if (!(words >> level) || !levelRow(level)) continue;
      while (words >> word)
        if (nonNumber(word)) {
          names.push_back("level " + level);
          break;
        }
      continue;
    }
    // "lead  name=value ...": each value named by the word before its '=',
    // after what the line's first name stands behind ("Lift direction")
    std::string lead;
    for (std::size_t at = 0, eq; (eq = text.find('=', at)) != std::string::npos;) {
      std::string before = trimmed(text.substr(at, eq - at));
      const std::size_t gap = before.rfind("  ");
      if (at == 0 && gap != std::string::npos) lead = trimmed(before.substr(0, gap)) + " ";
      if (gap != std::string::npos) before = trimmed(before.substr(gap));
      const std::size_t valueAt = text.find_first_not_of(' ', eq + 1);
      const std::size_t valueEnd = valueAt == std::string::npos ? text.size() : text.find(' ', valueAt);
      if (valueAt != std::string::npos && nonNumber(text.substr(valueAt, valueEnd - valueAt)))
        names.push_back(lead + before);
      if (valueEnd == std::string::npos) break;
      at = valueEnd;
    }
  }
  return names;
}
