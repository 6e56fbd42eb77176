// The field's reading rule against an independent reader of numbers, ICU's
// parser, over texts made from a fixed seed, in every UTF-8 locale glibc has
// installed (scripts/lib/deps.sh installs them all): every text the rule
// reads gives a number one of the references reads in full; every text it
// refuses is one no reference reads in full, one the references read as two
// numbers, or one out of the double's range. The references take the
// locale's decimal and group signs as glibc gives them, with digit groups of
// three and of the locale's own sizes (en_IN's lakh groups): ICU's strict
// parse with the locale's group sign, and with the other usage's ("," beside
// a decimal point, "." beside a decimal comma); and, the point being a
// decimal sign everywhere, in English without digit groups and in French
// (digits grouped by spaces) with a decimal point.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "text/field_input.h"
#include "text/number_text.h"

namespace {

// One of ICU's parsers; value is set where it reads the whole text.
class IcuReader {
 public:
  // decimalSign (UTF-8): the reader's own instead of the locale's, or ""; groupSign
  // likewise, in groups of sizes[0], then sizes[1] (three: 3, 3).
  IcuReader(const char* locale, bool grouping, const std::string& decimalSign, const std::string& groupSign = "",
            const std::vector<int>& sizes = {3, 3}) {
    UErrorCode status = U_ZERO_ERROR;
    format = unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status);
    unum_setAttribute(format, UNUM_LENIENT_PARSE, 0);
    unum_setAttribute(format, UNUM_GROUPING_USED, grouping ? 1 : 0);
    auto setSymbol = [&](UNumberFormatSymbol symbol, const std::string& sign) {
      UChar units[16];
      int32_t length = 0;
      u_strFromUTF8(units, 16, &length, sign.c_str(), -1, &status);
      unum_setSymbol(format, symbol, units, length, &status);
    };
    if (!decimalSign.empty()) setSymbol(UNUM_DECIMAL_SEPARATOR_SYMBOL, decimalSign);
    if (!groupSign.empty()) {
      setSymbol(UNUM_GROUPING_SEPARATOR_SYMBOL, groupSign);
      unum_setAttribute(format, UNUM_GROUPING_SIZE, sizes[0]);
      unum_setAttribute(format, UNUM_SECONDARY_GROUPING_SIZE, sizes.size() > 1 ? sizes[1] : sizes[0]);
    }
  }
  ~IcuReader() { unum_close(format); }
  IcuReader(const IcuReader&) = delete;
  IcuReader& operator=(const IcuReader&) = delete;
  bool read(const std::string& text, double& value) const {
    UErrorCode status = U_ZERO_ERROR;
    UChar units[128];
    int32_t length = 0;
    u_strFromUTF8(units, 128, &length, text.c_str(), -1, &status);
    if (U_FAILURE(status)) return false;
    int32_t at = 0;
    value = unum_parseDouble(format, units, length, &at, &status);
    return U_SUCCESS(status) && at == length;
  }

 private:
  UNumberFormat* format = nullptr;
};

// A locale as glibc has it: its name, its decimal and group signs (UTF-8)
// and its group sizes from the decimal sign leftwards, the last repeating.
struct Locale {
  std::string name, decimal, group;
  std::vector<int> grouping;
};

// Every UTF-8 locale `locale -a` lists.
std::vector<Locale> installedLocales() {
  std::vector<Locale> found;
  std::unique_ptr<FILE, int (*)(FILE*)> list(popen("locale -a", "r"), pclose);
  char line[256];
  while (list && std::fgets(line, sizeof line, list.get())) {
    line[std::strcspn(line, "\n")] = '\0';
    locale_t l = newlocale(LC_ALL_MASK, line, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) continue;
    if (std::strcmp(nl_langinfo_l(CODESET, l), "UTF-8") == 0) {
      found.push_back({line, nl_langinfo_l(RADIXCHAR, l), nl_langinfo_l(THOUSEP, l), {}});
      for (const char* size = nl_langinfo_l(GROUPING, l); *size > 0 && *size < CHAR_MAX; ++size)
        found.back().grouping.push_back(*size);
    }
    freelocale(l);
  }
  return found;
}

// Texts of digits, signs and spaces, with the locale's own two signs among
// them; no "+", which ICU's strict parse never takes.
std::string madeText(std::uint64_t& state, const Locale& locale) {
  static const char* const pieces[] = {"0", "1", "2", "5", "9", "0", "3", "7", ".", ",", " ", "\xC2\xA0",
                                       "\xE2\x80\xAF", "e", "-"};
  constexpr std::uint64_t kPieces = std::size(pieces) + 2;
  auto next = [&state] {  // SplitMix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::string text;
  for (std::uint64_t n = next() % 9 + 1; n > 0; --n) {
    const std::uint64_t piece = next() % kPieces;
    text += piece < std::size(pieces) ? pieces[piece] : piece == std::size(pieces) ? locale.decimal : locale.group;
  }
  return text;
}

// The text without the spaces before and after, which the rule passes over.
std::string trimmed(std::string text) {
  for (bool again = true; again;) {
    again = false;
    for (const std::string space : {" ", "\xC2\xA0", "\xE2\x80\xAF"}) {
      if (text.compare(0, space.size(), space) == 0) text.erase(0, space.size()), again = true;
      if (text.size() >= space.size() && text.compare(text.size() - space.size(), space.size(), space) == 0)
        text.erase(text.size() - space.size()), again = true;
    }
  }
  return text;
}

TEST(FieldInputAgainstIcu, EveryReadingIsAReferenceReadingAndEveryRefusalHasItsCause) {
  const std::vector<Locale> locales = installedLocales();
  ASSERT_GT(locales.size(), 100u) << "the locales are installed (locales-all)";
  std::set<std::string> groupSigns;
  const int texts = 800000 / static_cast<int>(locales.size());  // a locale: the whole run about 800,000
  std::uint64_t seed = 29;
  for (const Locale& l : locales) {
    // the decimal sign: the locale's (a point, a comma, ps_AF's U+066B)
    // and the point everywhere
    const bool comma = l.decimal == ",";
    const NumberLocale numbers{l.decimal, l.group, l.grouping};
    const std::string& decimal = l.decimal;
    groupSigns.insert(l.group);
    // the locale's own group sizes where they are not threes (en_IN's 3, 2)
    const std::vector<int> sizes = l.grouping.empty() ? std::vector<int>{3, 3} : l.grouping;
    const IcuReader own("en", !l.group.empty(), decimal, l.group), usage("en", true, decimal, comma ? "." : ","),
        point("en", false, "."), spaced("fr_FR", true, "."),
        ownSizes("en", !l.group.empty(), decimal, l.group, sizes), usageSizes("en", true, decimal, comma ? "." : ",", sizes),
        // where the locale's decimal sign is neither: its group sign, or ",", before a decimal point
        ownPoint("en", !l.group.empty(), ".", l.group, sizes), usagePoint("en", true, ".", ",", sizes);
    int read = 0, refused = 0;
    for (int i = 0; i < texts; ++i) {
      const std::string text = madeText(seed, l);
      std::set<double> references;
      bool outOfRange = false;
      for (const IcuReader* reader : {&own, &usage, &point, &spaced, &ownSizes, &usageSizes, &ownPoint, &usagePoint}) {
        const bool otherDecimal = decimal != "." && !comma;
        if ((reader == &ownPoint || reader == &usagePoint) && !otherDecimal) continue;
        // ICU takes a comma beside a decimal point for a group sign, in every locale
        if (reader == &spaced && text.find(',') != std::string::npos) continue;
        // ICU takes a comma for an equivalent of the Arabic decimal sign U+066B
        if ((reader == &own || reader == &ownSizes) && decimal == "\xD9\xAB" && text.find(',') != std::string::npos)
          continue;
        if ((reader == &own || reader == &ownSizes || reader == &ownPoint) && l.group.empty()) continue;
        double v;
        if (!reader->read(trimmed(text), v)) continue;
        references.insert(v);
        outOfRange = outOfRange || std::isinf(v) || (v == 0 && text.find_first_of("123456789") < text.find('e'));
      }
      const FieldReading ours = readNumber(text, numbers);
      if (ours.readable()) {
        ++read;
        EXPECT_TRUE(references.count(ours.value)) << "'" << text << "' in " << l.name << " read as " << ours.value;
      } else {
        ++refused;
        EXPECT_TRUE(references.empty() || references.size() > 1 || outOfRange)
            << "'" << text << "' in " << l.name << " refused (" << ours.refusal << "), ICU reads "
            << *references.begin();
      }
      if (HasFailure()) return;
    }
    if (l.name == "C.utf8" || l.name.rfind("de_CH", 0) == 0 || l.name.rfind("ps_AF", 0) == 0)
      std::printf("%s: %d texts read, %d refused\n", l.name.c_str(), read, refused);
  }
  std::printf("%zu locales, %zu group signs\n", locales.size(), groupSigns.size());
  EXPECT_GE(groupSigns.size(), 5u) << "none, comma, point, narrow no-break space, right quote at the least";
}

// Every text the window writes, in every locale: a result's six digits and
// an input's full digits, with the locale's decimal sign, read back by the
// field's rule as the number the text says (its C-form digits) and, for an
// input, as the very double written.
TEST(FieldInputAgainstIcu, EveryTextTheWindowWritesReadsBackAsItsNumberInEveryLocale) {
  std::uint64_t state = 20261218;
  std::vector<double> values = {0.785, 1.234e6, 20000, 1234.5, 330.50399999999996, 1e-5, -0.0, 5e-324, 1.7976931348623157e308};
  for (int i = 0; i < 300; ++i) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);  // SplitMix64: doubles of every exponent
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    double v;
    std::memcpy(&v, &z, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (const Locale& l : installedLocales()) {
    const NumberLocale numbers{l.decimal, l.group, l.grouping};
    for (double v : values) {
      for (const std::string& c : {numberText(v, 6, NumberForm::General), roundTripText(v, 6)}) {
        const std::string text = inUsersForm(c, numbers);
        const FieldReading back = readNumber(text, numbers);
        ASSERT_TRUE(back.readable()) << text << " in " << l.name << ": " << back.refusal;
        const double says = std::strtod(c.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&back.value, &says, sizeof says), 0) << text << " in " << l.name;
      }
      const double read = readNumber(inUsersForm(roundTripText(v, 6), numbers), numbers).value;
      ASSERT_EQ(std::memcmp(&read, &v, sizeof v), 0) << roundTripText(v, 6) << " in " << l.name;
    }
  }
}

}  // namespace
