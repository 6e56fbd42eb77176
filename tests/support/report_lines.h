// A report's lines, split at its CR LF breaks (none after the last line).
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> reportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The index of the table's first row line: after the heading
// "   Refinement   SizeOfCell ..." and the rule under it, as the user finds
// the rows in a report; lines.size() where the report has no such heading.
inline std::size_t firstRowLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("   Refinement   SizeOfCell", 0) == 0) return i + 2;
  return lines.size();
}

// The line that starts as `line` does up to its first '=', the label the
// user finds it by (" Mach =", " Lift direction  X="); empty where none does.
inline std::string lineLabelledAs(const std::vector<std::string>& lines, const std::string& line) {
  const std::string label = line.substr(0, line.find('=') + 1);
  for (const std::string& l : lines)
    if (l.rfind(label, 0) == 0) return l;
  return "";
}
