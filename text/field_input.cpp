#include "field_input.h"

#include "characters.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// Spaces that group digits, in UTF-8: plain, U+00A0 no-break, U+2007
// figure, U+2009 thin, U+202F narrow no-break (fr_FR's group sign).
const char* const kGroupSpaces[] = {" ", "\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\x89", "\xE2\x80\xAF"};
// White space around a number: the group spaces, tabs and line breaks.
const char* const kOuterSpaces[] = {" ", "\t", "\n", "\r", "\v", "\f", "\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\x89",
                                    "\xE2\x80\xAF"};

template <std::size_t N>
std::size_t oneOfAt(const std::string& s, std::size_t at, const char* const (&list)[N]) {
  for (const char* item : list)
    if (s.compare(at, std::strlen(item), item) == 0) return std::strlen(item);
  return 0;
}

bool isGroupSpace(const std::string& sign) { return oneOfAt(sign, 0, kGroupSpaces) == sign.size(); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text as the rule reads it: format characters dropped, every other
// space a plain one, line and paragraph separators line breaks, each minus
// sign of isMinusSign a minus, the Fortran exponent letters d and D an e, an ASCII apostrophe
// the locale's group sign where that is the right single quotation mark
// (de_CH: 1'000 as 1’000), and a decimal sign other than the point or the
// comma (ps_AF's U+066B) the point.
std::string asRead(const std::string& text, const NumberLocale& locale) {
  std::string out;
  out.reserve(text.size());
  const bool quoteGroups = locale.groupSign == "\xE2\x80\x99";
  const std::string& decimal = locale.decimalSign;
  const bool otherDecimal = !decimal.empty() && decimal != "." && decimal != ",";  // read as the point
  for (std::size_t at = 0; at < text.size();) {
    if (otherDecimal && text.compare(at, decimal.size(), decimal) == 0) {
      out += '.';
      at += decimal.size();
      continue;
    }
    const auto [c, n] = characterAt(text, at);
    if (isFormatCharacter(c)) {
    } else if (isOtherSpace(c)) {
      out += ' ';
    } else if (c == 0x2028 || c == 0x2029 || c == 0x0085) {
      out += '\n';
    } else if (isMinusSign(c)) {
      out += '-';
    } else if (c == 'd' || c == 'D') {
      out += 'e';
    } else if (c == '\'' && quoteGroups) {
      out += locale.groupSign;
    } else {
      out.append(text, at, n);
    }
    at += n;
  }
  return out;
}

// The first character of text no one can see that still stands in its way
// (a control character, a line separator), as the note names it.
std::string invisibleIn(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, n] = characterAt(text, at);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return codePoint(c);
    at += n;
  }
  return "";
}

constexpr std::size_t kShown = 24;  // characters of a text the note quotes at the most

// A text as the note quotes it: control characters as "?", a byte that
// starts no UTF-8 character as U+FFFD (the replacement character), cut
// after kShown characters.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, n] = characterAt(text, at);
    if (++characters > kShown) {
      out += "...";
      break;
    }
    if (c < 0x20 || c == 0x7F) out += '?';
    else if (n == 1 && c >= 0x80) out += "\xEF\xBF\xBD";
    else out.append(text, at, n);
    at += n;
  }
  return out + "\"";
}

// A text taken apart: sign, runs of digits with the signs between them,
// exponent. Runs are never empty but for the first and the last (".5", "5.").
struct Parts {
  bool negative = false;
  std::vector<std::string> runs;   // one more than signs
  std::vector<std::string> signs;  // what stands between two runs
  bool hasExponent = false;
  std::string exponent;            // its sign and digits
};

bool takeApart(const std::string& text, const NumberLocale& locale, Parts& parts) {
  std::size_t from = 0, to = text.size();
  while (from < to) {
    const std::size_t n = oneOfAt(text, from, kOuterSpaces);
    if (n == 0) break;
    from += n;
  }
  for (bool trimmed = true; trimmed && to > from;) {
    trimmed = false;
    for (const char* space : kOuterSpaces) {
      const std::size_t n = std::strlen(space);
      if (to - from >= n && text.compare(to - n, n, space) == 0) to -= n, trimmed = true;
    }
  }
  std::size_t at = from;
  if (at < to && (text[at] == '+' || text[at] == '-')) parts.negative = text[at++] == '-';
  parts.runs.emplace_back();
  while (at < to) {
    if (isDigit(text[at])) {
      parts.runs.back() += text[at++];
      continue;
    }
    std::size_t n = text[at] == '.' || text[at] == ',' ? 1 : oneOfAt(text, at, kGroupSpaces);
    if (n == 0 && !locale.groupSign.empty() && text.compare(at, locale.groupSign.size(), locale.groupSign) == 0)
      n = locale.groupSign.size();
    if (n == 0) break;
    if (parts.runs.back().empty() && !parts.signs.empty()) return false;  // two signs side by side
    parts.signs.push_back(text.substr(at, n));
    parts.runs.emplace_back();
    at += n;
  }
  if (at < to && (text[at] == 'e' || text[at] == 'E')) {
    parts.hasExponent = true;
    ++at;
    if (at < to && (text[at] == '+' || text[at] == '-')) parts.exponent += text[at++];
    const std::size_t digits = at;
    while (at < to && isDigit(text[at])) parts.exponent += text[at++];
    if (at == digits) return false;
  }
  if (at != to) return false;
  for (std::size_t i = 1; i + 1 < parts.runs.size(); ++i)
    if (parts.runs[i].empty()) return false;
  for (const std::string& run : parts.runs)
    if (!run.empty()) return true;
  return false;  // no digit
}

bool maySeparateDecimals(const std::string& sign, const NumberLocale& locale) {
  return sign == "." || (sign == "," && locale.decimalComma());
}
// A space, the locale's group sign, and the decimal sign of the other
// usage: "," where decimals take a point, "." where they take a comma.
bool mayGroup(const std::string& sign, const NumberLocale& locale) {
  return isGroupSpace(sign) || sign == locale.groupSign || sign == (locale.decimalComma() ? "." : ",");
}

// One way to read the parts: the digits before and after the decimal sign.
struct Reading {
  std::string whole, fraction;
  bool decimal = false;  // a decimal sign stands in the text
  std::string spelling;  // how to write it so that it reads one way only
};

// Whether the runs of digits before the decimal sign, runs[0] to
// runs[last], are digit groups of these sizes, counted from the decimal sign
// leftwards with the last size repeating: each group of its size, the first
// (leftmost) of one digit up to its size.
bool groupedAs(const std::vector<std::string>& runs, std::size_t last, const std::vector<int>& sizes) {
  if (sizes.empty()) return false;
  auto size = [&sizes](std::size_t n) { return static_cast<std::size_t>(sizes[std::min(n, sizes.size() - 1)]); };
  std::size_t n = 0;  // groups counted from the decimal sign
  for (std::size_t i = last; i > 0; --i, ++n)
    if (runs[i].size() != size(n)) return false;
  return !runs[0].empty() && runs[0].size() <= size(n);
}

// The parts read with the signs in groupSigns as digit groups and every
// other as the decimal sign; false where the parts do not read so. Groups
// are of three digits, or of the locale's sizes.
bool readAs(const Parts& parts, const std::set<std::string>& groupSigns, const NumberLocale& locale,
            Reading& reading) {
  std::size_t decimalAt = parts.signs.size();  // the index of the decimal sign, or none
  std::string groupSign;
  for (std::size_t i = 0; i < parts.signs.size(); ++i) {
    if (groupSigns.count(parts.signs[i])) {
      if (decimalAt < i) return false;  // groups only left of the decimal sign
      if (!groupSign.empty() && groupSign != parts.signs[i]) return false;  // one group sign in a number
      groupSign = parts.signs[i];
    } else {
      if (decimalAt != parts.signs.size()) return false;  // one decimal sign at the most
      decimalAt = i;
    }
  }
  const std::size_t lastGroup = decimalAt == parts.signs.size() ? parts.runs.size() - 1 : decimalAt;
  if (!groupSign.empty() && !groupedAs(parts.runs, lastGroup, {3}) && !groupedAs(parts.runs, lastGroup, locale.grouping))
    return false;
  reading = Reading();
  reading.decimal = decimalAt != parts.signs.size();
  for (std::size_t i = 0; i < parts.runs.size(); ++i) (i <= decimalAt ? reading.whole : reading.fraction) += parts.runs[i];
  return true;
}

// The ways the locale lets the parts read: each sign that may both group
// digits and separate decimals tried both ways.
std::vector<Reading> readingsOf(const Parts& parts, const NumberLocale& locale) {
  std::set<std::string> groups, twoWays;
  for (const std::string& sign : parts.signs) {
    const bool decimal = maySeparateDecimals(sign, locale), group = mayGroup(sign, locale);
    if (!decimal && !group) return {};
    if (group) groups.insert(sign);
    if (decimal && group) twoWays.insert(sign);
  }
  const std::vector<std::string> choices(twoWays.begin(), twoWays.end());
  std::vector<Reading> readings;
  for (unsigned way = 0; way < (1u << choices.size()); ++way) {
    std::set<std::string> asGroups = groups;
    for (std::size_t c = 0; c < choices.size(); ++c)
      if (!(way & (1u << c))) asGroups.erase(choices[c]);  // the decimal reading first
    Reading reading;
    if (readAs(parts, asGroups, locale, reading)) readings.push_back(reading);
  }
  return readings;
}

// The number a reading gives, or the reason it gives none; a number too
// close to zero is told with zeroAdvice, what the field takes instead.
FieldReading valueOf(const Parts& parts, const Reading& reading, const std::string& text,
                     const std::string& zeroAdvice) {
  std::string digits = reading.whole.empty() ? "0" : reading.whole;
  digits += "." + reading.fraction;
  if (parts.hasExponent) digits += "e" + parts.exponent;
  FieldReading out;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out.value);
  if (error != std::errc::result_out_of_range && end == digits.data() + digits.size()) {
    if (parts.negative) out.value = -out.value;
    return out;
  }
  // Out of range: too large where the first digit that is not a zero stands
  // at a power of ten above the units.
  const std::string all = reading.whole + reading.fraction;
  const long long first = static_cast<long long>(all.find_first_not_of('0'));
  long long exponent = 0;
  for (char c : parts.exponent)
    if (isDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  if (!parts.exponent.empty() && parts.exponent[0] == '-') exponent = -exponent;
  const bool large = static_cast<long long>(reading.whole.size()) - first - 1 + exponent > 0;
  out.refusal = quoted(text) + (large ? std::string(fieldNote::kTooLarge) + " (at most 1.79769E+308)."
                                      : std::string(fieldNote::kTooSmall) + " (the least is 4.94066E-324); " + zeroAdvice);
  return out;
}

std::string shortest(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// The first character of text that no number holds, as the note names it:
// not a digit, sign, exponent letter, decimal or group sign, space, or
// character the rule passes over (control characters are invisibleIn's).
// Its code point and its UTF-8; {0, ""} where there is none.
std::pair<char32_t, std::string> foreignIn(const std::string& text, const NumberLocale& locale) {
  for (std::size_t at = 0; at < text.size();) {
    for (const std::string* sign : {&locale.decimalSign, &locale.groupSign})
      if (!sign->empty() && text.compare(at, sign->size(), *sign) == 0) at += sign->size();
    if (at >= text.size()) break;
    const auto [c, n] = characterAt(text, at);
    const bool numbers = c < 0x80 && (isDigit(static_cast<char>(c)) || std::strchr("+-.,eEdD' ", static_cast<int>(c)));
    const bool passed = c < 0x20 || (c >= 0x7F && c <= 0xA0) || isFormatCharacter(c) || isOtherSpace(c) ||
                        isMinusSign(c) || oneOfAt(text, at, kOuterSpaces) == n || c == 0x2028 || c == 0x2029;
    if (!numbers && !passed && !(n == 1 && c >= 0x80)) return {c, text.substr(at, n)};
    at += n;
  }
  return {0, ""};
}

// read: the text as the rule reads it (asRead).
std::string unreadable(const std::string& text, const std::string& read, const NumberLocale& locale) {
  if (read.find_first_not_of(" \t\n\r\v\f") == std::string::npos) return fieldNote::kEmpty;
  const auto [foreign, character] = foreignIn(text, locale);
  const std::string lookAlike = foreign ? lookAlikeNote(foreign, character) : "";
  if (!lookAlike.empty()) return quoted(text) + fieldNote::kNotANumber + lookAlike;
  const std::string invisible = invisibleIn(text);
  const std::string& sign = locale.decimalSign;
  return quoted(text) + fieldNote::kNotANumber + "decimals take " +
         (sign.empty() || sign == "." ? "\".\" as in 0.5" : "\"" + sign + "\" or \".\" as in 0" + sign + "5") +
         ", digit groups three digits as in 20 000, an exponent as in 1.5e-3." +
         (invisible.empty() ? "" : fieldNote::kInvisible + invisible + ".") +
         (foreign ? fieldNote::kHolds + character + " (" + codePoint(foreign) + ")" + fieldNote::kNoPart : "");
}

// The text with each sign read two ways written one way: as the decimal
// sign (the locale's comma), or dropped as a group sign.
std::string spelledAs(const std::string& text, const std::string& sign, bool decimal) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, sign.size(), sign) == 0) {
      if (decimal) out += ',';
      at += sign.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

// Readings that give other numbers: the note names two of them, and the
// text as read (read) spelled each way.
std::string ambiguous(const std::string& text, const std::string& read, const Parts& parts,
                      const NumberLocale& locale, const FieldReading& a, const FieldReading& b) {
  std::string sign;
  for (const std::string& s : parts.signs)
    if (maySeparateDecimals(s, locale) && mayGroup(s, locale)) sign = s;
  auto said = [&](const FieldReading& r) { return r.readable() ? shortest(r.value) : std::string("out of range"); };
  return quoted(text) + fieldNote::kCouldBe + said(a) + " or " + said(b) + ": write " + spelledAs(read, sign, true) +
         " or " + spelledAs(read, sign, false) + ".";
}

}  // namespace

namespace {

// readNumber, a number too close to zero told with zeroAdvice.
FieldReading readNumberWith(const std::string& text, const NumberLocale& locale, const std::string& zeroAdvice) {
  const std::string read = asRead(text, locale);
  Parts parts;
  std::vector<Reading> readings;
  if (takeApart(read, locale, parts)) readings = readingsOf(parts, locale);
  if (readings.empty()) return {0, unreadable(text, read, locale)};
  // an exponent ends the reading as digit groups of a sign that could be
  // either: the first reading, with each such sign a decimal sign where it
  // can be ("1.234E+06" in de_DE is 1.234 x 10^6)
  if (parts.hasExponent) readings.resize(1);
  const FieldReading first = valueOf(parts, readings[0], text, zeroAdvice);
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const FieldReading other = valueOf(parts, readings[i], text, zeroAdvice);
    if (other.readable() != first.readable() || (first.readable() && other.value != first.value))
      return {0, ambiguous(text, read, parts, locale, first, other)};
  }
  return first;
}

}  // namespace

FieldReading readNumber(const std::string& text, const NumberLocale& locale) {
  return readNumberWith(text, locale, fieldNote::kWriteZero);
}

// A field whose domain takes no zero is not told to write one.
FieldReading readNumberAbove(const std::string& text, const NumberLocale& locale, double above,
                             const std::string& unit) {
  const std::string domain = shortest(above) + (unit.empty() ? "" : " " + unit) + ".";
  FieldReading reading =
      readNumberWith(text, locale, above < 0 ? std::string(fieldNote::kWriteZero) : fieldNote::kTakesAbove + domain);
  if (reading.readable() && !(reading.value > above)) reading = {0, quoted(text) + fieldNote::kAbove + domain};
  return reading;
}

FieldReading readCount(const std::string& text, const NumberLocale& locale, long long lowest, long long highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest) + ".";
  const std::string read = asRead(text, locale);
  Parts parts;
  std::vector<Reading> readings;
  if (takeApart(read, locale, parts)) readings = readingsOf(parts, locale);
  if (readings.empty()) return {0, unreadable(text, read, locale)};
  for (const Reading& r : readings) {
    if (r.decimal || parts.hasExponent) continue;
    const std::size_t first = r.whole.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "0" : r.whole.substr(first);
    if (digits.size() > 18) break;  // past every count's range
    const long long magnitude = std::stoll(digits), value = parts.negative ? -magnitude : magnitude;
    if (value < lowest || value > highest) break;
    return {static_cast<double>(value), ""};
  }
  return {0, quoted(text) + fieldNote::kWholeNumber + range};
}

std::string derivedTemperatureNote(const std::string& text, bool total, double kelvin) {
  return quoted(text) + fieldNote::kGives + (total ? "total" : "static") + fieldNote::kTemperatureOf + shortest(kelvin) +
         fieldNote::kMustBe;
}

std::string inUsersForm(const std::string& text, const NumberLocale& locale) {
  if (locale.decimalSign.empty() || locale.decimalSign == ".") return text;
  std::string out;
  for (char c : text) c == '.' ? out += locale.decimalSign : out += c;
  return out;
}
