/*
 * Lays out text for a message box in two ways. A path is first split into displayable characters,
 * then filled into lines by character count and trimmed in the middle; a sentence is filled word
 * by word and keeps every line.
 */
#include "display_path.h"

#include <vector>

using namespace FX;

namespace {

constexpr FXwchar kControlPictures = 0x2400;  // U+2400: the marks of the control characters
constexpr FXuchar kDelete = 0x7f;             // shown as U+2421

FXString mark(FXuchar code) {  // U+2400 .. U+2421, in the toolkit's UTF-8
  const FXwchar u = kControlPictures + (code == kDelete ? 0x21 : code);
  return FXString(&u, 1);
}

// The path as characters, a control character as its mark.
std::vector<FXString> characters(const FXString& path) {
  std::vector<FXString> chars;
  for (FXint i = 0; i < path.length();) {
    const FXint next = path.inc(i);
    // The first byte is enough: the bytes of a longer UTF-8 character are all 0x80 or above.
    const auto c = static_cast<FXuchar>(path[i]);
    chars.push_back(c < 0x20 || c == kDelete ? mark(c) : path.mid(i, next - i));
    i = next;
  }
  return chars;
}

}  // namespace

FXString displayPath(const FXString& path, FXint lineLength, FXint maxLines) {
  const std::vector<FXString> chars = characters(path);
  const auto count = static_cast<FXint>(chars.size());
  std::vector<FXString> lines;
  for (FXint at = 0; at < count;) {
    FXint end = at + lineLength;
    if (end >= count) {
      end = count;
    } else {
      // Looks back for a '/' only in the line's second half, so no line gets too short: with 64, k
      // runs from 64 to 33, else the line breaks at 64.
      for (FXint k = end; k > at + lineLength / 2; --k)
        if (chars[static_cast<std::size_t>(k - 1)] == "/") {  // break after the '/'
          end = k;
          break;
        }
    }
    FXString line;
    for (FXint k = at; k < end; ++k) line += chars[static_cast<std::size_t>(k)];
    lines.push_back(line);
    at = end;
  }
  if (static_cast<FXint>(lines.size()) > maxLines) {
    // With maxLines 6, head is 2 and tail 3, which with the "..." makes 6; the end of the path
    // gets the odd line.
    const FXint head = (maxLines - 1) / 2, tail = maxLines - 1 - head;
    std::vector<FXString> cut(lines.begin(), lines.begin() + head);
    cut.push_back("...");
    cut.insert(cut.end(), lines.end() - tail, lines.end());
    lines = cut;
  }
  FXString out;
  for (const FXString& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

FXString displayText(const FXString& text, FXint lineLength) {
  FXString out, line;
  // The <= lets a text that is empty or ends in a space give one last empty word.
  for (FXint at = 0; at <= text.length();) {
    FXint end = text.find(' ', at);
    if (end < 0) end = text.length();
    const FXString word = text.mid(at, end - at);
    if (!line.empty() && line.count() + 1 + word.count() > lineLength) {
      out += (out.empty() ? "" : "\n") + line;
      line = word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    at = end + 1;
  }
  return out + (out.empty() ? "" : "\n") + line;
}
