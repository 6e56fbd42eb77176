// The road of a number through a field, in a real X server: the text the
// field holds, the value the record then holds, the mark, and the text the
// field still shows after an interface update, for a double and an int field.
// Named cases, then texts drawn from the numbers' alphabet by a seeded
// generator; what a text reads as is text/field_input's (tested apart).
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/number_field.h"
#include "gui_support.h"
#include "text/field_input.h"

using namespace FX;

namespace {

const double kUntouched = 12345.0;  // the record's value before each text
const int kUntouchedInt = 12345;
const NumberLocale kCLocale;        // the tests' own: the C locale

// Empties the field as the record stands, then inserts the text the way a
// typed or pasted text reaches it.
void insert(FXTextField* field, const std::string& text) {
  field->setText("");
  field->setCursorPos(0);
  field->handle(nullptr, FXSEL(SEL_COMMAND, FXTextField::ID_INSERT_STRING), const_cast<char*>(text.c_str()));
}

// A field holds every text as given; the record takes the text's number, or
// keeps its value where the text reads as none; an update shows the number
// again, or leaves the refused text as it stands.
struct Road {
  ShownWindow w;
  // a double field of every number: the angle has no physical domain to refuse beyond the reading
  NumberField* real = static_cast<NumberField*>(fieldOf(w.get(), "Angle of attack"));
  NumberField* whole = static_cast<NumberField*>(fieldOf(w.get(), "n ="));
  // the window starts with the keyboard in "Mach number", and a field being
  // edited keeps its text: here the user has moved on
  Road() { w->killFocus(); }

  void check(const std::string& typed) {
    FlowCase& f = w->flowCase;
    const FieldReading number = readNumber(typed, kCLocale);
    const FieldReading count = readCount(typed, kCLocale, kLeastCellCount, kMostCellCount);

    f.alphaDeg = kUntouched;
    insert(real, typed);
    EXPECT_EQ(std::string(real->getText().text()), typed) << "double field: the text as given";
    const double stored = number.readable() ? number.value : kUntouched;
    EXPECT_EQ(std::memcmp(&f.alphaDeg, &stored, sizeof stored), 0) << "'" << typed << "' stored " << f.alphaDeg;
    EXPECT_EQ(real->refused(), number.refusal) << "'" << typed << "'";

    f.cellCount = kUntouchedInt;
    insert(whole, typed);
    EXPECT_EQ(std::string(whole->getText().text()), typed) << "int field: the text as given";
    EXPECT_EQ(f.cellCount, count.readable() ? static_cast<int>(count.value) : kUntouchedInt) << "'" << typed << "'";
    EXPECT_EQ(whole->refused(), count.refusal) << "'" << typed << "'";

    // the field shows the digits it uses: the text read, or refused, stays
    updateInterface();
    EXPECT_EQ(std::string(real->getText().text()), typed) << "kept after an update";
    EXPECT_EQ(std::string(whole->getText().text()), typed) << "kept after an update";
  }
};

// A value the program gives the record replaces the user's text: an
// input's in the digits that read back as it, a result's in six.
TEST(FieldRoad, AValueTheProgramWritesReplacesTheTypedText) {
  Road road;
  FlowCase& f = road.w->flowCase;
  insert(road.real, "1.5e-3");
  insert(road.whole, "  42 ");
  f.alphaDeg = 0.1 + 0.2;
  f.cellCount = 7;
  NumberField* u = static_cast<NumberField*>(fieldOf(road.w.get(), "U="));
  insert(u, "100.000");
  f.uRef = 0.1 + 0.2;
  updateInterface();
  EXPECT_STREQ(road.real->getText().text(), "0.30000000000000004");
  EXPECT_STREQ(road.whole->getText().text(), "7");
  EXPECT_STREQ(u->getText().text(), "0.3");
}

TEST(FieldRoad, NamedTexts) {
  const std::vector<std::string> texts = {
      "", " ", "-", "+", ".", "e", "-.", "0", "-0", "1.5e-3", "  42  ", "+.5E+3", "3.", ".25", "1e", "1e-",
      "1e999", "-1e999", "1e-999", "4.9e-324", "1.7976931348623157e308", "2147483647", "-2147483648", "007", "\t1 ", "1\n",
      "x", "1,5", "0x10", "nan", "inf", "1e5e5", "1.2.3", "--1", "e5e", "1e+-3", "2.5", "1e3", "4294967297",
      "1 2", "5 000 000", "1,000", "- 1 . 5 e 3", "0.8\t5e6"
  };
  Road road;
  for (const std::string& t : texts) road.check(t);
}

TEST(FieldRoad, SeededTextsFromTheGrammarsAlphabet) {
  const std::string alphabet = " +-.,eE0123456789x";
  std::mt19937 random(20261216);  // fixed: the same texts every run
  std::uniform_int_distribution<std::size_t> length(0, 9), letter(0, alphabet.size() - 1);
  Road road;
  for (int i = 0; i < 1500; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += alphabet[letter(random)];
    road.check(text);
    if (HasFailure()) break;  // one text's failures say enough
  }
}

// The first keys replace the first input's text, as the save dialog's
// proposed name is replaced: the window opens with it selected; and after
// Return computes, the field that keeps the keyboard has its text
// selected again, so that the next number typed replaces it. (Alt+C gives the
// button the keyboard, as a click on it does.)
TEST(FirstKeys, TypingReplacesTheTextTheKeyboardStartsOrStaysIn) {
  ShownWindow w;
  focusAsWindowManager(w.get());
  FXTextField* mach = fieldOf(w.get(), "Mach number");
  ASSERT_EQ(keyboardWidget(w.get()), mach);
  typeText("0.5");
  EXPECT_STREQ(mach->getText().text(), "0.5") << "typed over the selected default";
  EXPECT_EQ(w->flowCase.mach, 0.5);
  pressKey("Return");
  EXPECT_EQ(w->flowCase.tTotal, 293.0 * 1.05) << "computed";
  ASSERT_EQ(keyboardWidget(w.get()), mach);
  typeText("0.7");
  EXPECT_STREQ(mach->getText().text(), "0.7") << "after Return: typed over the selected text";
  clickOn(mach);
  typeText("5");
  EXPECT_NE(std::string(mach->getText().text()), "5") << "a click places the caret: nothing is replaced";
}

}  // namespace
