// The field's reading rule against an independent reader of numbers, ICU's
// parser with the locale's own symbols, over texts made from a fixed seed:
// every text the rule reads gives a number one of the references reads in
// full; every text it refuses is one no reference reads in full, one the
// references read as two numbers, or one out of the double's range.
// The references: ICU's strict parse in the locale and, the point being a
// decimal sign everywhere, in English without digit groups and in French
// (digits grouped by spaces) with a decimal point.
#include <gtest/gtest.h>

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "text/field_input.h"

namespace {

// One of ICU's parsers; value is set where it reads the whole text.
class IcuReader {
 public:
  // decimalSign: the reader's own instead of the locale's, or null.
  IcuReader(const char* locale, bool grouping, const char16_t* decimalSign) {
    UErrorCode status = U_ZERO_ERROR;
    format = unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status);
    unum_setAttribute(format, UNUM_LENIENT_PARSE, 0);
    unum_setAttribute(format, UNUM_GROUPING_USED, grouping ? 1 : 0);
    if (decimalSign) unum_setSymbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL, decimalSign, -1, &status);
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

struct Locale {
  const char* icu;
  NumberLocale numbers;  // as glibc 2.36 writes them
};

// Texts of digits, signs and spaces; no "+", which ICU's strict parse never takes.
std::string madeText(std::uint64_t& state) {
  static const char* const pieces[] = {"0", "1", "2", "5", "9", "0", "3", "7", ".", ",", " ", "\xC2\xA0",
                                       "\xE2\x80\xAF", "e", "-"};
  auto next = [&state] {  // SplitMix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::string text;
  for (std::uint64_t n = next() % 9 + 1; n > 0; --n) text += pieces[next() % std::size(pieces)];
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
  const Locale locales[] = {{"en", {false, ""}},
                            {"en_US", {false, ","}},
                            {"de_DE", {true, "."}},
                            {"fr_FR", {true, "\xE2\x80\xAF"}}};
  constexpr int kTexts = 200000;  // a locale
  for (const Locale& l : locales) {
    const IcuReader own(l.icu, true, nullptr), point("en", false, nullptr), spaced("fr_FR", true, u".");
    std::uint64_t seed = 29;
    int read = 0, refused = 0;
    for (int i = 0; i < kTexts; ++i) {
      const std::string text = madeText(seed);
      std::set<double> references;
      bool outOfRange = false;
      for (const IcuReader* reader : {&own, &point, &spaced}) {
        // ICU takes a comma beside a decimal point for a group sign, in every locale
        if (reader == &spaced && text.find(',') != std::string::npos) continue;
        double v;
        if (!reader->read(trimmed(text), v)) continue;
        references.insert(v);
        outOfRange = outOfRange || std::isinf(v) || (v == 0 && text.find_first_of("123456789") < text.find('e'));
      }
      const FieldReading ours = readNumber(text, l.numbers);
      if (ours.readable()) {
        ++read;
        EXPECT_TRUE(references.count(ours.value)) << "'" << text << "' in " << l.icu << " read as " << ours.value;
      } else {
        ++refused;
        EXPECT_TRUE(references.empty() || references.size() > 1 || outOfRange)
            << "'" << text << "' in " << l.icu << " refused (" << ours.refusal << "), ICU reads "
            << *references.begin();
      }
      if (HasFailure()) return;
    }
    std::printf("%s: %d texts read, %d refused\n", l.icu, read, refused);
  }
}

}  // namespace
