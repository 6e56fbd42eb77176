/*
 * Lays out a path for showing in a message. The bytes are first grouped into characters, so that
 * line lengths count characters and no break splits a well-formed UTF-8 sequence; the characters
 * are then filled into lines, and surplus lines in the middle give way to an ellipsis.
 */
#include "display_path.h"

#include <vector>

namespace {

constexpr unsigned kControlPictures = 0x2400;  // U+2400: the marks of the control characters
constexpr unsigned char kDelete = 0x7f;        // shown as U+2421

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string mark(unsigned code) {  // U+2400 .. U+2421 in UTF-8
  const unsigned u = kControlPictures + code;
  return {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
          static_cast<char>(0x80 | (u & 0x3F))};
}

// The path as characters: a UTF-8 lead byte with its continuation bytes, a
// control character as its mark.
std::vector<std::string> characters(const std::string& path) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < path.size();) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c < 0x20 || c == kDelete) {
      chars.push_back(mark(c == kDelete ? 0x21 : c));
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    // A stray continuation byte, or a lead byte with nothing after it, stays a character of its
    // own; the bound of four bytes ends a malformed run.
    if (c >= 0xC0)
      while (end < path.size() && end - i < 4 && continuation(static_cast<unsigned char>(path[end]))) ++end;
    chars.push_back(path.substr(i, end - i));
    i = end;
  }
  return chars;
}

}  // namespace

std::string displayPath(const std::string& path, std::size_t lineLength, std::size_t maxLines) {
  const std::vector<std::string> chars = characters(path);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < chars.size();) {
    // lineLength must be above zero, or the loop would not advance.
    std::size_t end = at + lineLength;
    if (end >= chars.size()) {
      end = chars.size();
    } else {
      // With lineLength 60 a slash is sought from the 60th character back to the 31st; if none is
      // found, the line is cut at its full length.
      for (std::size_t k = end; k > at + lineLength / 2; --k)
        if (chars[k - 1] == "/") {  // break after the '/'
          end = k;
          break;
        }
    }
    std::string line;
    for (std::size_t k = at; k < end; ++k) line += chars[k];
    lines.push_back(line);
    at = end;
  }
  if (lines.size() > maxLines) {
    // With maxLines 6 this keeps 2 lines, the ellipsis and 3 lines: the odd one goes to the end,
    // where the file name stands. maxLines must be at least 1, as the subtraction is unsigned.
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
