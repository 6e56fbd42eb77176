#include "field_input.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Spaces that group digits, in UTF-8: U+00A0 no-break, U+2007 figure,
// U+2009 thin, U+200A hair, U+202F narrow no-break (fr_FR's group separator).
const char* const kGroupSpaces[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\x89", "\xE2\x80\x8A",
                                    "\xE2\x80\xAF"};

// The length of the group space at the start of s, or 0.
std::size_t groupSpaceAt(const char* s) {
  for (const char* space : kGroupSpaces) {
    const std::size_t n = std::strlen(space);
    if (std::strncmp(s, space, n) == 0) return n;
  }
  return 0;
}

constexpr std::size_t kShown = 24;  // characters of a text the note quotes at the most

// A text as the note quotes it: control characters as "?", cut after
// kShown characters (never inside a UTF-8 character).
std::string quoted(const std::string& text) {
  std::string out = "\"";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool lead = (c & 0xC0) != 0x80;
    if (lead && ++characters > kShown) {
      out += "...";
      break;
    }
    out += (c < 0x20 || c == 0x7F) ? '?' : text[i];
  }
  return out + "\"";
}

}  // namespace

std::string fieldInput(const std::string& typed, bool decimalComma) {
  std::string out;
  for (std::size_t i = 0; i < typed.size();) {
    if (const std::size_t n = groupSpaceAt(typed.c_str() + i)) {
      i += n;
      continue;
    }
    out += (decimalComma && typed[i] == ',') ? '.' : typed[i];
    ++i;
  }
  return out;
}

std::string refusalNote(const std::string& piece, const std::string& tentative, bool decimalComma) {
  if (!decimalComma && piece.find(',') != std::string::npos)
    return "Comma refused: the decimal point is \".\" here, and digit groups take no separator.";
  return quoted(piece) + " refused: the field would read " + quoted(tentative) +
         ", not a number (digits, one \".\", an exponent such as e-3, signs).";
}

int fieldInt(const std::string& text) {
  const long long wide = std::strtoll(text.c_str(), nullptr, 10);  // saturates past 64 bits, as Linux's long
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}
