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
