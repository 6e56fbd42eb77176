// How a field reads the whole text typed or pasted into it, in the ways
// four locales write numbers: one number, or a refusal with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "note_words.h"
#include "text/field_input.h"
#include "user_texts.h"

namespace {


// The locales as glibc 2.36 describes them: decimal comma, group sign.
const NumberLocale kC{".", "", {}};
const NumberLocale kEnglish{".", ",", {3}};  // en_US
const NumberLocale kGerman{",", ".", {3}};    // de_DE
const NumberLocale kFrench{",", "\xE2\x80\xAF", {3}};  // fr_FR: narrow no-break space
const NumberLocale kIndian{".", ",", {3, 2}};  // en_IN: lakh and crore groups
const NumberLocale kPashto{"\xD9\xAB", "\xD9\xAC", {3}};  // ps_AF: the Arabic decimal and thousands signs

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* locale;
  const NumberLocale* numbers;
  const char* text;
  double value;        // kRefused: the text is refused
  const char* reason;      // the reason the refusal's note gives
  const char* names = "";  // words the note must name: the readings, how to write them, the range
};

void expectReading(const Case& c, const FieldReading& r) {
  const std::string what = std::string("'") + c.text + "' in " + c.locale + ": " + r.refusal;
  if (std::isnan(c.value)) {
    EXPECT_FALSE(r.readable()) << what << " read as " << r.value;
    EXPECT_NE(r.refusal.find(c.reason), std::string::npos) << what;
    EXPECT_TRUE(namesEach(r.refusal, c.names)) << what;
  } else {
    EXPECT_TRUE(r.readable()) << what;
    EXPECT_EQ(r.value, c.value) << what;
    EXPECT_EQ(std::signbit(r.value), std::signbit(c.value)) << what;
  }
}

TEST(FieldInput, ANumberIsReadWholeOrRefused) {
  const Case cases[] = {
      {"C", &kC, "0.5", 0.5, ""},
      {"C", &kC, " -1.5e-3\t", -0.0015, ""},
      {"C", &kC, "+.5", 0.5, ""},
      {"C", &kC, "5.", 5, ""},
      {"C", &kC, "1,000", 1000, ""},                 // the comma groups where decimals take a point
      {"C", &kC, "1,234,567.5", 1234567.5, ""},
      {"C", &kC, "0,5", kRefused, userText::note::kNotANumber},   // not a group of three
      {"C", &kC, "1,5e6", kRefused, userText::note::kNotANumber},
      {"C", &kC, "0.8\t5e6", kRefused, userText::note::kNotANumber},  // two spreadsheet cells
      {"C", &kC, "1e6 2", kRefused, userText::note::kNotANumber},
      {"C", &kC, "1 5", kRefused, userText::note::kNotANumber},
      {"C", &kC, "1.000 5", kRefused, userText::note::kNotANumber},  // groups only left of the decimal sign
      {"C", &kC, "0 500", 500, ""},                     // as every reader of groups takes it
      {"C", &kC, "1,000 000", kRefused, userText::note::kNotANumber},  // one group sign in a number
      {"C", &kC, "1..5", kRefused, userText::note::kNotANumber},
      {"C", &kC, "1.5.", kRefused, userText::note::kNotANumber},
      {"C", &kC, "0.5 Mach", kRefused, userText::note::kNotANumber},
      {"C", &kC, "inf", kRefused, userText::note::kNotANumber},
      {"C", &kC, "0x10", kRefused, userText::note::kNotANumber},
      {"C", &kC, "1e", kRefused, userText::note::kNotANumber},
      {"C", &kC, "-", kRefused, userText::note::kNotANumber},
      {"C", &kC, ".", kRefused, userText::note::kNotANumber},
      {"C", &kC, "", kRefused, userText::note::kEmpty},
      {"C", &kC, "  ", kRefused, userText::note::kEmpty},
      {"C", &kC, "1e400", kRefused, userText::note::kTooLarge},
      {"C", &kC, "-1.8e308", kRefused, userText::note::kTooLarge},
      {"C", &kC, "1e-400", kRefused, userText::note::kTooSmall},
      {"C", &kC, "1e-99999999999999999999", kRefused, userText::note::kTooSmall},
      {"C", &kC, "1e99999999999999999999", kRefused, userText::note::kTooLarge},
      {"C", &kC, "0e99999", 0, ""},
      {"C", &kC, "1e-310", 1e-310, ""},              // a subnormal is a number
      {"C", &kC, "1.7976931348623157e308", 1.7976931348623157e308, ""},
      {"C", &kC, "5 000 000", 5e6, ""},
      {"C", &kC, "5\xC2\xA0" "000\xC2\xA0" "000", 5e6, ""},  // no-break spaces
      {"C", &kC, "1\xE2\x80\x89" "234", 1234, ""},            // a thin space
      {"en_US", &kEnglish, "1,000", 1000, ""},
      {"en_US", &kEnglish, "1,5e6", kRefused, userText::note::kNotANumber},
      {"de_DE", &kGerman, "0,5", 0.5, ""},
      {"de_DE", &kGerman, "0.5", 0.5, ""},           // the point is a decimal sign everywhere
      {"de_DE", &kGerman, "1,5e6", 1.5e6, ""},
      {"de_DE", &kGerman, "1.000,5", 1000.5, ""},
      {"de_DE", &kGerman, "1.000.000", 1e6, ""},
      {"de_DE", &kGerman, "0.500", kRefused, userText::note::kCouldBe, "0.5 500"},
      {"de_DE", &kGerman, "1,000", 1, ""},           // the comma is the decimal sign here
      {"de_DE", &kGerman, "20.000", kRefused, userText::note::kCouldBe, "20 20000 20,000"},
      // an exponent ends the reading as digit groups of a sign that could be either
      {"de_DE", &kGerman, "1.500e3", 1500, ""},
      {"de_DE", &kGerman, "1.234E+06", 1.234e6, ""},
      {"de_DE", &kGerman, "1,234E+06", 1.234e6, ""},
      {"fr_FR", &kFrench, "0.785E-3", 0.785e-3, ""},
      {"en_US", &kEnglish, "1,234E+06", 1.234e9, ""},  // "," groups only, here
      {"de_DE", &kGerman, "1.000e308", 1e308, ""},  // not 1000e308, out of range
      {"de_DE", &kGerman, "5 000 000", 5e6, ""},
      {"de_DE", &kGerman, "1.000 000", kRefused, userText::note::kNotANumber},
      {"fr_FR", &kFrench, "0,5", 0.5, ""},
      {"fr_FR", &kFrench, "20.000", kRefused, userText::note::kCouldBe, "20 20000"},
      {"fr_FR", &kFrench, "1.000,5", 1000.5, ""},
      {"fr_FR", &kFrench, "5\xE2\x80\xAF" "000\xE2\x80\xAF" "000,5", 5000000.5, ""},
      {"fr_FR", &kFrench, "1,000", 1, ""},
      {"fr_FR", &kFrench, "1,000.5", kRefused, userText::note::kNotANumber},
  };
  for (const Case& c : cases) expectReading(c, readNumber(c.text, *c.numbers));
  EXPECT_TRUE(std::signbit(readNumber("-0", kC).value)) << "minus zero stays as typed";
}

TEST(FieldInput, ACountIsAWholeNumberInItsRange) {
  constexpr long long kLeast = -2147483648LL, kMost = 2147483647LL;
  const Case cases[] = {
      {"C", &kC, "10", 10, ""},
      {"C", &kC, " -3 ", -3, ""},
      {"C", &kC, "2147483647", 2147483647, ""},
      {"C", &kC, "-2147483648", -2147483648.0, ""},
      {"C", &kC, "1,000", 1000, ""},
      {"C", &kC, "007", 7, ""},
      {"C", &kC, "2.5", kRefused, userText::note::kWholeNumber, "-2147483648 2147483647"},
      {"C", &kC, "2.0", kRefused, userText::note::kWholeNumber},
      {"C", &kC, "1e3", kRefused, userText::note::kWholeNumber},
      {"C", &kC, "2147483648", kRefused, userText::note::kWholeNumber},
      {"C", &kC, "4294967297", kRefused, userText::note::kWholeNumber},
      {"C", &kC, "99999999999999999999999", kRefused, userText::note::kWholeNumber},
      {"C", &kC, "ten", kRefused, userText::note::kNotANumber},
      {"C", &kC, "", kRefused, userText::note::kEmpty},
      {"de_DE", &kGerman, "1.000", 1000, ""},  // a count has no decimals: the point groups
      {"de_DE", &kGerman, "2,5", kRefused, userText::note::kWholeNumber},
      {"fr_FR", &kFrench, "1\xE2\x80\xAF" "000", 1000, ""},
  };
  for (const Case& c : cases) expectReading(c, readCount(c.text, *c.numbers, kLeast, kMost));
  EXPECT_FALSE(readCount("-1", kC, 0, kMost).readable()) << "a range of its own";
  EXPECT_TRUE(namesEach(readCount("-1", kC, 0, kMost).refusal, "0 2147483647"));
}

// Digit groups as the locale sizes them, beside the groups of three read
// everywhere: en_IN's lakh (1,00,000) and crore (1,00,00,000).
TEST(FieldInput, GroupsAsTheLocaleSizesThem) {
  const Case cases[] = {
      {"en_IN", &kIndian, "1,00,000", 1e5, ""},
      {"en_IN", &kIndian, "10,00,00,000.5", 100000000.5, ""},
      {"en_IN", &kIndian, "1,000,000", 1e6, ""},  // groups of three
      {"en_IN", &kIndian, "12,34,567", 1234567, ""},
      {"en_IN", &kIndian, "1,0,000", kRefused, userText::note::kNotANumber},
      {"en_IN", &kIndian, "123,45,678", kRefused, userText::note::kNotANumber},  // a first group too long
      {"en_US", &kEnglish, "1,00,000", kRefused, userText::note::kNotANumber},  // no lakh groups there
  };
  for (const Case& c : cases) expectReading(c, readNumber(c.text, *c.numbers));
}

// A decimal sign that is neither point nor comma (ps_AF's U+066B) is read as
// the locale's own, beside the point; a number the program writes takes it,
// and reads back as itself.
TEST(FieldInput, TheLocalesOwnDecimalSign) {
  const Case cases[] = {
      {"ps_AF", &kPashto, "0\xD9\xAB" "5", 0.5, ""},
      {"ps_AF", &kPashto, "1\xD9\xAC" "000\xD9\xAB" "25", 1000.25, ""},
      {"ps_AF", &kPashto, "1,000\xD9\xAB" "5", 1000.5, ""},  // the comma groups where decimals take another sign
      {"ps_AF", &kPashto, "2.5", 2.5, ""},
      {"ps_AF", &kPashto, "1\xD9\xAB" "5\xD9\xAB" "5", kRefused, userText::note::kNotANumber, "\xD9\xAB"},
      {"C", &kC, "0\xD9\xAB" "5", kRefused, userText::note::kNotANumber},
  };
  for (const Case& c : cases) expectReading(c, readNumber(c.text, *c.numbers));
  const struct {
    const NumberLocale* numbers;
    const char* written;
    const char* want;
    double value;
  } writes[] = {
      {&kC, "1.234E+06", "1.234E+06", 1.234e6},
      {&kGerman, "1.234E+06", "1,234E+06", 1.234e6},
      {&kGerman, "0.785", "0,785", 0.785},
      {&kPashto, "0.785", "0\xD9\xAB" "785", 0.785},
      {&kPashto, "1.234E+06", "1\xD9\xAB" "234E+06", 1.234e6},
  };
  for (const auto& w : writes) {
    const std::string text = inUsersForm(w.written, *w.numbers);
    EXPECT_EQ(text, w.want);
    EXPECT_EQ(readNumber(text, *w.numbers).value, w.value) << text;
    EXPECT_TRUE(readNumber(text, *w.numbers).readable()) << text;
  }
}

// Text as people paste it: the invisible format characters web pages and
// documents carry are passed over, every Unicode space is a space, the
// minus signs Unicode's lenient parsing takes (CLDR's) are minus signs,
// solver logs' D exponents are exponents, and
// de_CH's digit groups may be typed with an ASCII apostrophe. A character
// no one can see that still refuses the text is named in the note.
TEST(FieldInput, TextAsPeoplePasteIt) {
  const NumberLocale swiss{".", "\xE2\x80\x99", {3}};  // de_CH: decimal point, right single quote groups
  const Case cases[] = {
      {"C", &kC, "\xE2\x80\x8B" "5", 5, ""},                       // zero-width space
      {"C", &kC, "5\xEF\xBB\xBF", 5, ""},                         // byte-order mark
      {"C", &kC, "\xE2\x80\x8E" "-2.5\xE2\x80\x8F", -2.5, ""},    // left-to-right and right-to-left marks
      {"C", &kC, "1\xE2\x81\xA0" "000", 1000, ""},                  // a word joiner between digits
      {"C", &kC, "\xE2\x80\xA8" "5\xE2\x80\xA9", 5, ""},          // line and paragraph separators around
      {"C", &kC, "1\xE2\x80\x83" "000", 1000, ""},                  // an em space groups digits
      {"C", &kC, "\xE3\x80\x80" "7", 7, ""},                        // ideographic space before
      {"C", &kC, "\xE2\x88\x92" "5", -5, ""},                       // minus sign U+2212
      {"C", &kC, "1e\xE2\x88\x92" "3", 0.001, ""},                  // ... in the exponent
      {"C", &kC, "\xE2\x80\x92" "5", -5, ""},                       // figure dash U+2012
      {"C", &kC, "\xE2\x81\xBB" "5", -5, ""},                       // superscript minus U+207B
      {"C", &kC, "1e\xE2\x82\x8B" "3", 0.001, ""},                  // subscript minus U+208B
      {"C", &kC, "\xE2\x9E\x96" "5", -5, ""},                       // heavy minus sign U+2796
      {"C", &kC, "\xEF\xB9\xA3" "5", -5, ""},                       // small hyphen-minus U+FE63
      {"C", &kC, "\xEF\xBC\x8D" "5", -5, ""},                       // full-width hyphen-minus U+FF0D
      {"C", &kC, "1.0D+05", 1.0e5, ""},                             // Fortran's exponent
      {"C", &kC, "2d3", 2000, ""},
      {"de_CH", &swiss, "1'000", 1000, ""},
      {"de_CH", &swiss, "1\xE2\x80\x99" "000.5", 1000.5, ""},
      {"C", &kC, "1'000", kRefused, userText::note::kNotANumber},
      {"C", &kC, "5\xE2\x80\xA8" "5", kRefused, " It holds an invisible character, U+2028."},
      {"C", &kC, "0.8\t5e6", kRefused, " It holds an invisible character, U+0009."},
  };
  for (const Case& c : cases) expectReading(c, readNumber(c.text, *c.numbers));
}

// An input with a physical domain takes the numbers above its bound only;
// one without takes every number.
TEST(FieldInput, AnInputsDomain) {
  struct Domained {
    const char* text;
    double above;
    const char* unit;
    double value;  // kRefused: refused, with the note
    const char* note;
  };
  const double none = -std::numeric_limits<double>::infinity();
  const Domained cases[] = {
      {"293", 0, "K", 293, ""},
      {"-5", 0, "K", kRefused, "\"-5\": the field takes a number above 0 K."},
      {"0", 0, "m", kRefused, "\"0\": the field takes a number above 0 m."},
      {"-0", 0, "", kRefused, "\"-0\": the field takes a number above 0."},
      {"0.000", 0, "", kRefused, "\"0.000\": the field takes a number above 0."},
      {"1e-310", 0, "", 1e-310, ""},  // a subnormal is above zero
      {"1e-400", none, "", kRefused, "\"1e-400\" is too close to zero to hold (the least is 4.94066E-324); write 0 for zero."},
      {"-1e308", none, "", -1e308, ""},
      {"abc", 0, "K", kRefused,
       "\"abc\" is not a number: decimals take \".\" as in 0.5, digit groups three digits as in 20 000, an "
       "exponent as in 1.5e-3. It holds a (U+0061), which is not part of a number."},
      {"1e-400", 0, "K", kRefused,
       "\"1e-400\" is too close to zero to hold (the least is 4.94066E-324); the field takes a number above 0 K."},
  };
  for (const Domained& c : cases) {
    const FieldReading r = readNumberAbove(c.text, kC, c.above, c.unit);
    EXPECT_EQ(r.refusal, c.note) << c.text;
    if (r.readable()) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

// Whole notes, word for word as the user reads them.
TEST(FieldInput, WholeNotesAsTheUserReadsThem) {
  struct Note {
    const NumberLocale* numbers;
    const char* text;
    bool count;
    const char* note;
  };
  const Note notes[] = {
      {&kC, "", false, "No number: the field is empty."},
      {&kC, "abc", false,
       "\"abc\" is not a number: decimals take \".\" as in 0.5, digit groups three digits as in 20 000, an "
       "exponent as in 1.5e-3. It holds a (U+0061), which is not part of a number."},
      {&kGerman, "1,2,3", false,
       "\"1,2,3\" is not a number: decimals take \",\" or \".\" as in 0,5, digit groups three digits as in "
       "20 000, an exponent as in 1.5e-3."},
      {&kC, "1e400", false, "\"1e400\" is too large for a number here (at most 1.79769E+308)."},
      {&kC, "1e-400", false,
       "\"1e-400\" is too close to zero to hold (the least is 4.94066E-324); write 0 for zero."},
      {&kGerman, "20.000", false, "\"20.000\" could be 20 or 20000: write 20,000 or 20000."},
      {&kC, "2.5", true, "\"2.5\": the field takes a whole number from 0 to 2147483647."},
  };
  for (const Note& n : notes) {
    const FieldReading r = n.count ? readCount(n.text, *n.numbers, 0, 2147483647) : readNumber(n.text, *n.numbers);
    EXPECT_EQ(r.refusal, n.note) << "'" << n.text << "'";
  }
}

// A character that looks like part of a number and is another, as text
// pasted from a PDF, a word processor or another script brings it: the note
// names it by its code point and says what to type.
TEST(FieldInput, TheNoteNamesALookAlikeAndWhatToType) {
  struct Named {
    const char* what;
    const char* text;
    const char* note;
  };
  const Named named[] = {
      {"en dash, as PDFs write a minus", "\xE2\x80\x93" "5",
       "\"\xE2\x80\x93" "5\" is not a number: the dash \xE2\x80\x93 (U+2013) is not a minus sign: type -."},
      {"hyphen U+2010", "\xE2\x80\x90" "0.5",
       "\"\xE2\x80\x90" "0.5\" is not a number: the hyphen \xE2\x80\x90 (U+2010) is not a minus sign: type -."},
      {"em dash", "1e\xE2\x80\x94" "3",
       "\"1e\xE2\x80\x94" "3\" is not a number: the dash \xE2\x80\x94 (U+2014) is not a minus sign: type -."},
      {"Cyrillic e", "1\xD0\xB5" "5",
       "\"1\xD0\xB5" "5\" is not a number: the Cyrillic letter \xD0\xB5 (U+0435) is not the e of an exponent: type e."},
      {"Greek capital epsilon", "1\xCE\x95" "5",
       "\"1\xCE\x95" "5\" is not a number: the Greek letter \xCE\x95 (U+0395) is not the E of an exponent: type E."},
      {"Arabic-Indic three", "\xD9\xA3",
       "\"\xD9\xA3\" is not a number: \xD9\xA3 (U+0663) is an Arabic-Indic digit: type 3."},
      {"Devanagari seven", "1\xE0\xA5\xAD",
       "\"1\xE0\xA5\xAD\" is not a number: \xE0\xA5\xAD (U+096D) is a Devanagari digit: type 7."},
      {"full-width one", "\xEF\xBC\x91" "0",
       "\"\xEF\xBC\x91" "0\" is not a number: \xEF\xBC\x91 (U+FF11) is a full-width digit: type 1."},
      {"superscript two", "1e\xC2\xB2",
       "\"1e\xC2\xB2\" is not a number: \xC2\xB2 (U+00B2) is a superscript digit: type 2."},
      {"full-width full stop", "0\xEF\xBC\x8E" "5",
       "\"0\xEF\xBC\x8E" "5\" is not a number: the full-width full stop \xEF\xBC\x8E (U+FF0E) is not a decimal "
       "point: type .."},
      {"any other character, after the rule", "0x10",
       "\"0x10\" is not a number: decimals take \".\" as in 0.5, digit groups three digits as in 20 000, an exponent "
       "as in 1.5e-3. It holds x (U+0078), which is not part of a number."},
      {"the first of two", "\xE2\x80\x93" "1\xD0\xB5" "5",
       "\"\xE2\x80\x93" "1\xD0\xB5" "5\" is not a number: the dash \xE2\x80\x93 (U+2013) is not a minus sign: type -."},
  };
  for (const Named& n : named) {
    EXPECT_EQ(readNumber(n.text, kC).refusal, n.note) << n.what;
    EXPECT_EQ(readCount(n.text, kC, 0, 10).refusal, n.note) << n.what << ", in a count";
  }
  EXPECT_EQ(readNumber("\xD9\xAB" "5", kPashto).value, 0.5) << "U+066B, ps_AF's own decimal sign, is read there";
}

TEST(FieldInput, TheNoteQuotesTheTextShortAndPlain) {
  std::string accents;
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
  const std::string note = readNumber(accents, kC).refusal;
  EXPECT_EQ(note.find("\"" + accents.substr(0, 48) + "...\""), 0u) << note;  // whole characters, cut short
  EXPECT_EQ(readNumber("a\nb", kC).refusal.find("\"a?b\""), 0u) << "control characters marked";
  EXPECT_EQ(readNumber("5\xA0" "000", kC).refusal.find("\"5\xEF\xBF\xBD" "000\""), 0u)
      << "a byte of no UTF-8 character quoted as U+FFFD, the note readable";
}

}  // namespace
