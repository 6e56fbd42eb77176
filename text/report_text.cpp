/*
 * Builds the report by walking kReportLines and reading each value through its member pointer,
 * then adds the table rows and the closing rule. The same walk serves the checks, which return the
 * names of values that are not finite, that underflowed to zero or that are out of date, so a line
 * added to the layout is both written and checked. Nothing is kept between calls.
 */
#include "report_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include "compute/formula_inputs.h"
#include "compute/refinement_levels.h"
#include "compute/record_fields.h"
#include "report_layout.h"
#include "report_number.h"

namespace {

const char* const kBreak = "\r\n";
static_assert(std::size(kCellGaps) == 1 + RefinementLevels::kRatios, "a gap before each of a row's cells");

// A table text on one line: each line break pasted into a cell (CR LF, CR or
// LF) becomes a space, so the report keeps its lines.
std::string oneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips to the LF of a CR LF pair, so the pair gives one space and not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

std::string lineOf(const FlowCase& f, const ReportLine& l) {
  std::string text = l.first.before;
  // A line without a member ends here, so its `after` text is not written.
  if (!l.first.member) return text;
  text += formatReportNumber(f.*l.first.member);
  if (l.second.before) text += l.second.before + formatReportNumber(f.*l.second.member);
  return text + l.after;
}

std::string rowLine(std::int64_t level, const TableRow& row) {
  // The padding comes from level but the text from row.header, so the two must agree: level 7 gets
  // 8 spaces and level 12 gets 7, both ending at column 9.
  std::string text(kLevelWidth - (level <= 9 ? 1 : 2), ' ');
  text += oneLine(row.header);
  for (std::size_t c = 0; c < std::size(kCellGaps); ++c) text += kCellGaps[c] + oneLine(row.cells[c]);
  return text;
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The table's words "inf" and "nan", in either case, signed or not.
bool nonNumberWord(const std::string& word) {
  std::string lower;
  for (char c : word.substr(!word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0))
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "inf" || lower == "nan";
}

bool holdsNonNumber(const TableRow& row) {
  for (const std::string& cell : row.cells) {
    // A cell is tested word by word, so "nan" is found beside other text, while a longer word that
    // merely contains it does not count.
    std::istringstream words(oneLine(cell));
    for (std::string word; words >> word;)
      if (nonNumberWord(word)) return true;
  }
  return false;
}

}  // namespace

std::size_t reportedRows(const FlowCase& f, const std::vector<TableRow>& rows) {
  // The sign is tested before the cast, since -1 as a size_t would be huge and min would then let
  // every row through.
  return f.tableRows <= 0 ? 0 : std::min(rows.size(), static_cast<std::size_t>(f.tableRows));
}

std::string reportText(const FlowCase& f, const std::vector<TableRow>& rows) {
  std::string out;
  out.reserve(1536);
  for (const ReportLine& l : kReportLines) out += lineOf(f, l) + kBreak;
  for (std::size_t i = 0; i < reportedRows(f, rows); ++i)
    out += rowLine(refinementLevelAt(f.maxRefinement, f.tableRows, static_cast<int>(i)), rows[i]) + kBreak;
  out += kRule58;  // the last line has no break after it
  return out;
}

std::vector<std::string> nonNumbersIn(const FlowCase& f, const std::vector<TableRow>& rows) {
  std::vector<std::string> names;
  for (const ReportLine& l : kReportLines)
    for (const ReportValue* v : {&l.first, &l.second})
      if (v->member && !std::isfinite(f.*v->member)) names.push_back(v->name);
  for (std::size_t i = 0; i < reportedRows(f, rows); ++i)
    if (holdsNonNumber(rows[i])) names.push_back("level " + trimmed(oneLine(rows[i].header)));  // as its line shows it
  return names;
}

std::vector<std::string> underflowsIn(const FlowCase& f) {
  std::vector<std::string> names;
  // Inputs arrive as untyped addresses inside f. The int members must be recognised by address
  // first, because whatever is left is read as a double.
  auto inputIsZero = [&f](const void* input) {
    if (input == &f.tempGiven) return false;  // which temperature is given: a choice, not a value
    for (const RecordField<int>& i : kIntFields)
      if (input == &(f.*i.member)) return f.*i.member == 0;
    return *static_cast<const double*>(input) == 0;
  };
  for (const ReportLine& l : kReportLines)
    for (const ReportValue* v : {&l.first, &l.second}) {
      // NaN differs from 0, so it is passed over here and left to nonNumbersIn.
      if (!v->member || f.*v->member != 0) continue;
      const std::vector<const void*> inputs = inputsOf(f, &(f.*v->member));
      // A zero counts as an underflow only if it has inputs and none of them is zero: one zero
      // input is enough to explain it, and a value without inputs was not computed from anything.
      if (!inputs.empty() && std::none_of(inputs.begin(), inputs.end(), inputIsZero)) names.push_back(v->name);
    }
  return names;
}

std::string oddValuesText(const std::vector<std::string>& nonNumbers, const std::vector<std::string>& underflows) {
  auto listed = [](const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
  };
  std::string text;
  if (!nonNumbers.empty()) text = "values that are not numbers (an overflow or a division by zero): " + listed(nonNumbers);
  if (!underflows.empty())
    text += (text.empty() ? "" : "; ") + std::string("zeros from an underflow (values too close to zero for a double): ") +
            listed(underflows);
  return text;
}

std::vector<std::string> outOfDateIn(const FlowCase& now, const FlowCase& computed) {
  std::vector<std::string> names;
  for (const ReportLine& l : kReportLines)
    for (const ReportValue* v : {&l.first, &l.second})
      if (v->member && outOfDate(now, computed, &(now.*v->member))) names.push_back(v->name);
  if (tableOutOfDate(now, computed)) names.push_back("the refinement table");
  return names;
}
