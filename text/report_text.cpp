#include "report_text.h"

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
