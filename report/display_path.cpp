#include "display_path.h"

#include <vector>

std::string displayPath(const std::string& path, std::size_t lineLength, std::size_t maxLines) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < path.size();) {
    std::size_t end = at + lineLength;
    if (end >= path.size()) {
      end = path.size();
    } else {
      const std::size_t slash = path.rfind('/', end - 1);
      if (slash != std::string::npos && slash >= at + lineLength / 2) end = slash + 1;  // break after the '/'
    }
    lines.push_back(path.substr(at, end - at));
    at = end;
  }
  if (lines.size() > maxLines) {
    const std::size_t head = (maxLines - 1) / 2, tail = maxLines - 1 - head;
    std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(head));
    cut.push_back("...");
    cut.insert(cut.end(), lines.end() - static_cast<long>(tail), lines.end());
    lines = cut;
  }
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}
