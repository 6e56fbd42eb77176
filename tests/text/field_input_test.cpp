// What a field makes of typed or pasted text, before its syntax judges it.
#include <gtest/gtest.h>

#include <string>

#include "text/field_input.h"

namespace {

TEST(FieldInput, GroupSpacesDroppedCommaByLocale) {
  struct Case {
    const char* typed;
    bool decimalComma;
    const char* taken;
  };
  const Case cases[] = {
      {"0,5", true, "0.5"},
      {"0,5", false, "0,5"},  // left for the field to refuse
      {"1,5e6", true, "1.5e6"},
      {"5 000 000", false, "5000000"},
      {"5\xC2\xA0" "000\xC2\xA0" "000", false, "5000000"},           // no-break spaces
      {"5\xE2\x80\xAF" "000\xE2\x80\xAF" "000,25", true, "5000000.25"},  // fr_FR: narrow no-break, comma
      {"1\xE2\x80\x89" "234", false, "1234"},                         // thin space
      {"\t1 ", false, "1"},
      {"1,000", false, "1,000"},
      {"1.000,5", true, "1.000.5"},  // German grouping by points: no number, refused
      {"0.5 Mach", false, "0.5Mach"},
      {"", false, ""},
      {"\xC3\xA9", false, "\xC3\xA9"},  // other characters pass on whole
  };
  for (const Case& c : cases) EXPECT_EQ(fieldInput(c.typed, c.decimalComma), c.taken) << c.typed;
}

TEST(FieldInput, TheNoteNamesWhatWasRefusedAndWhy) {
  EXPECT_EQ(refusalNote(",", "0,", false),
            "Comma refused: the decimal point is \".\" here, and digit groups take no separator.");
  EXPECT_EQ(refusalNote("x", "0.8x", false),
            "\"x\" refused: the field would read \"0.8x\", not a number (digits, one \".\", an exponent such as "
            "e-3, signs).");
  // a long or odd text is quoted short, whole characters, control characters marked
  const std::string note = refusalNote("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                       "a\nb", true);
  EXPECT_NE(note.find("...\" refused"), std::string::npos) << note;
  EXPECT_NE(note.find("\"a?b\""), std::string::npos) << note;
}

// One reading of an int on every platform: 64 bits, then narrowed as the
// Linux build always has (the Windows toolkit's 32-bit strtol stopped at
// 2147483647 instead).
TEST(FieldInput, AnIntReadsTheSameOnEveryPlatform) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"10", 10},          {"-3e2", -3},         {"2.5", 2},          {"", 0},
      {"-", 0},            {"2147483647", 2147483647}, {"2147483648", -2147483647 - 1},
      {"4294967297", 1},   {"-2147483649", 2147483647}, {"99999999999999999999", -1},
      {"-99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldInt(c.text), c.value) << c.text;
}

}  // namespace
