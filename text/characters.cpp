#include "characters.h"

#include <cstdio>

// One UTF-8 character of s at `at`: its code point and length; a byte that
// starts no valid character stands for itself, one byte long.
std::pair<char32_t, std::size_t> characterAt(const std::string& s, std::size_t at) {
  const unsigned char c = static_cast<unsigned char>(s[at]);
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n <= 1 || at + n > s.size()) return {c, 1};
  char32_t code = c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return {c, 1};
    code = (code << 6) | (next & 0x3F);
  }
  return {code, n};
}

bool isFormatCharacter(char32_t c) {
  return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

bool isOtherSpace(char32_t c) {
  return c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || c == 0x2008 || c == 0x200A || c == 0x205F || c == 0x3000;
}

bool isMinusSign(char32_t c) {
  return c == 0x2212 || c == 0x2012 || c == 0x207B || c == 0x208B || c == 0x2796 || c == 0xFE63 || c == 0xFF0D;
}

std::string codePoint(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

namespace {

// Characters people take for a sign or a letter of a number, which are
// another: what each is, and what to type instead.
struct LookAlike {
  char32_t first, last;
  const char* what;   // before the character: "the dash"
  const char* isNot;  // after its code point: "is not a minus sign"
  const char* type;   // the character meant
};
constexpr LookAlike kLookAlikes[] = {
    {0x2010, 0x2011, "the hyphen", "is not a minus sign", "-"},  // hyphen, non-breaking hyphen
    {0x2013, 0x2015, "the dash", "is not a minus sign", "-"},    // en and em dash, horizontal bar (PDFs' minus)
    {0xFE58, 0xFE58, "the dash", "is not a minus sign", "-"},    // small em dash
    {0x2E3A, 0x2E3B, "the dash", "is not a minus sign", "-"},    // two- and three-em dash
    {0x0435, 0x0435, "the Cyrillic letter", "is not the e of an exponent", "e"},
    {0x0415, 0x0415, "the Cyrillic letter", "is not the E of an exponent", "E"},
    {0x03B5, 0x03B5, "the Greek letter", "is not the e of an exponent", "e"},
    {0x0395, 0x0395, "the Greek letter", "is not the E of an exponent", "E"},
    {0xFF45, 0xFF45, "the full-width letter", "is not the e of an exponent", "e"},
    {0xFF25, 0xFF25, "the full-width letter", "is not the E of an exponent", "E"},
    {0xFF0B, 0xFF0B, "the full-width plus sign", "is not a plus sign", "+"},
    {0xFF0E, 0xFF0E, "the full-width full stop", "is not a decimal point", "."},
    {0x3002, 0x3002, "the ideographic full stop", "is not a decimal point", "."},
    {0xFF0C, 0xFF0C, "the full-width comma", "is not a comma", ","},
    {0x066B, 0x066B, "the Arabic decimal separator", "is not a decimal sign here", "."},
};

// Digits of other scripts, each block's zero with what its digits are;
// the superscript and subscript digits are listed one by one.
struct DigitBlock {
  char32_t zero;
  const char* name;
};
constexpr DigitBlock kDigitBlocks[] = {
    {0x0660, "an Arabic-Indic digit"}, {0x06F0, "an Extended Arabic-Indic digit"}, {0x07C0, "an NKo digit"},
    {0x0966, "a Devanagari digit"},    {0x09E6, "a Bengali digit"},     {0x0A66, "a Gurmukhi digit"},
    {0x0AE6, "a Gujarati digit"},      {0x0B66, "an Oriya digit"},      {0x0BE6, "a Tamil digit"},
    {0x0C66, "a Telugu digit"},        {0x0CE6, "a Kannada digit"},     {0x0D66, "a Malayalam digit"},
    {0x0DE6, "a Sinhala digit"},       {0x0E50, "a Thai digit"},        {0x0ED0, "a Lao digit"},
    {0x0F20, "a Tibetan digit"},       {0x1040, "a Myanmar digit"},     {0x17E0, "a Khmer digit"},
    {0x1810, "a Mongolian digit"},     {0x2080, "a subscript digit"},   {0xFF10, "a full-width digit"},
};
constexpr char32_t kSuperscriptDigits[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                           0x2075, 0x2076, 0x2077, 0x2078, 0x2079};

}  // namespace

std::string lookAlikeNote(char32_t c, const std::string& character) {
  for (const LookAlike& l : kLookAlikes)
    if (c >= l.first && c <= l.last)
      return std::string(l.what) + " " + character + " (" + codePoint(c) + ") " + l.isNot + ": type " + l.type + ".";
  auto digit = [&](const char* name, int value) {
    return character + " (" + codePoint(c) + ") is " + name + ": type " + std::to_string(value) + ".";
  };
  for (const DigitBlock& b : kDigitBlocks)
    if (c >= b.zero && c <= b.zero + 9) return digit(b.name, static_cast<int>(c - b.zero));
  for (int d = 0; d < 10; ++d)
    if (c == kSuperscriptDigits[d]) return digit("a superscript digit", d);
  if (c >= 0x1D7CE && c <= 0x1D7FF) return digit("a mathematical digit", static_cast<int>((c - 0x1D7CE) % 10));
  return "";
}
