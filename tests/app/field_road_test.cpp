// The road of a number through a field, in a real X server: the text the
// field accepts, the value the record then holds, and the text the field
// shows back after an interface update, for a double and an int field. Named
// cases, then texts drawn from the grammar's alphabet by a seeded generator.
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

#include "gui_support.h"
#include "text/field_input.h"

using namespace FX;

namespace {

// The fields' grammar: blanks, sign, digits, point and digits, exponent with
// sign and digits, blanks; every part may be empty. A blank is a space or,
// as the toolkit's field takes them too, any other white space (tab, line break).
bool inGrammar(const std::string& s) {
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  };
  auto digits = [&] {
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  };
  blanks();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  digits();
  if (i < s.size() && s[i] == '.') ++i, digits();
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits();
  }
  blanks();
  return i == s.size();
}

std::string shownDouble(double v) {
  char s[64];
  std::snprintf(s, sizeof s, "%.6G", v);
  return s;
}

const double kUntouched = 12345.0;  // the record's value before each text
const int kUntouchedInt = 12345;

// Empties the field as the record stands, then inserts the text the way a
// typed or pasted text reaches it.
void insert(FXTextField* field, const std::string& text) {
  field->setText("");
  field->setCursorPos(0);
  field->handle(nullptr, FXSEL(SEL_COMMAND, FXTextField::ID_INSERT_STRING), const_cast<char*>(text.c_str()));
}

struct Road {
  ShownWindow w;
  FXTextField* real = fieldOf(w.get(), "Mach number");
  FXTextField* whole = fieldOf(w.get(), "n =");
  // the window starts with the keyboard in "Mach number", and a field being
  // edited keeps its text: here the user has moved on
  Road() { real->killFocus(); }

  void check(const std::string& typed) {
    const std::string text = fieldInput(typed, false);  // digit-group spaces dropped
    const bool valid = inGrammar(text);
    FlowCase& f = w->flowCase;

    f.mach = kUntouched;
    insert(real, typed);
    EXPECT_EQ(real->getText() == text.c_str(), valid) << "double field, '" << text << "'";
    if (text.empty()) {
      EXPECT_EQ(f.mach, kUntouched) << "nothing inserted for '" << typed << "'";
    } else if (valid) {
      const double expected = std::strtod(text.c_str(), nullptr);
      EXPECT_EQ(std::memcmp(&f.mach, &expected, sizeof expected), 0) << "'" << text << "' stored " << f.mach;
    } else {
      EXPECT_EQ(f.mach, kUntouched) << "refused '" << text << "' changed the record";
    }

    f.cellCount = kUntouchedInt;
    insert(whole, typed);
    EXPECT_EQ(whole->getText() == text.c_str(), valid) << "int field, '" << text << "'";
    if (text.empty()) {
      EXPECT_EQ(f.cellCount, kUntouchedInt) << "nothing inserted for '" << typed << "'";
    } else if (valid) {
      // the sign and digits before the first other character; texts beyond an
      // int are not drawn here
      const long expected = std::strtol(text.c_str(), nullptr, 10);
      if (expected >= INT_MIN && expected <= INT_MAX) {
        EXPECT_EQ(f.cellCount, static_cast<int>(expected)) << "'" << text << "'";
      }
    } else {
      EXPECT_EQ(f.cellCount, kUntouchedInt) << "refused '" << text << "' changed the record";
    }

    updateInterface();
    EXPECT_EQ(std::string(real->getText().text()), shownDouble(f.mach)) << "shown back for '" << text << "'";
    EXPECT_EQ(std::string(whole->getText().text()), std::to_string(f.cellCount)) << "shown back for '" << text << "'";
  }
};

TEST(FieldRoad, NamedTexts) {
  const std::vector<std::string> texts = {
      "", " ", "-", "+", ".", "e", "-.", "0", "-0", "1.5e-3", "  42  ", "+.5E+3", "3.", ".25", "1e", "1e-",
      "1e999", "-1e999", "1e-999", "4.9e-324", "1.7976931348623157e308", "2147483647", "-2147483648", "007", "\t1 ", "1\n",
      // refused
      "x", "1,5", "0x10", "nan", "inf", "1e5e5", "1.2.3", "--1", "e5e", "1e+-3",
      // spaces dropped, then taken: digit groups
      "1 2", "5 000 000", "- 1 . 5 e 3"
  };
  Road road;
  for (const std::string& t : texts) road.check(t);
}

TEST(FieldRoad, SeededTextsFromTheGrammarsAlphabet) {
  const std::string alphabet = " +-.eE0123456789x";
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

}  // namespace
