// The number the user means and results the user can trust, in a real X
// server with real key, pointer and wheel events: typed and pasted texts in
// the user's locale, results from other inputs shown as such, Return, the
// question before saving them, the radio labels, the wheel, and the table's
// contrast in the user's colours.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/field_note.h"
#include "app/number_field.h"
#include "app/table_colours.h"
#include "app/user_locale.h"
#include "gui_support.h"
#include "note_words.h"
#include "text/field_input.h"
#include "user_texts.h"

using namespace FX;

namespace {

// The locales of the tables, as the system has them: the test command
// installs Debian's locales-all, every locale glibc knows, made once per
// machine. A row whose locale the system lacks is not run, and its test
// ends as the framework's skip, naming the locales it missed.
class Locales {
 public:
  static bool has(const std::string& locale) {
    const locale_t made = newlocale(LC_ALL_MASK, locale.c_str(), static_cast<locale_t>(0));
    if (made) freelocale(made);
    return made != static_cast<locale_t>(0);
  }
  // Whether the row's locale is there; a missing one is kept for skipIfMissed.
  bool runs(const std::string& locale) {
    if (has(locale)) return true;
    if (missed.find(locale) == std::string::npos) missed += (missed.empty() ? "" : ", ") + locale;
    return false;
  }
  const std::string& missing() const { return missed; }
  // How the user's locale writes numbers, read as the program reads it at start.
  static NumberLocale numbersIn(const std::string& locale) {
    setenv("LC_ALL", locale.c_str(), 1);
    const NumberLocale numbers = userNumberLocale();
    unsetenv("LC_ALL");
    return numbers;
  }

 private:
  std::string missed;
};

// Ends a table test whose rows of some locale could not run as skipped, after its other rows.
#define SKIP_IF_MISSED(locales) \
  if (!(locales).missing().empty()) GTEST_SKIP() << "the system has no locale " << (locales).missing() << ": its rows did not run"

TEST(Locale, TheDecimalAndGroupSignsAreTheUsersNotTheProgramsOwn) {
  Locales locales;
  struct Case {
    const char* locale;
    const char* decimal;
    const char* group;
    std::vector<int> grouping;
  };
  for (const Case& c : {Case{"C", ".", "", {}}, Case{"en_US.UTF-8", ".", ",", {3, 3}},
                        Case{"de_DE.UTF-8", ",", ".", {3, 3}}, Case{"fr_FR.UTF-8", ",", "\xE2\x80\xAF", {3}},
                        Case{"en_IN.UTF-8", ".", ",", {3, 2}},
                        Case{"ps_AF.UTF-8", "\xD9\xAB", "\xD9\xAC", {3}},  // U+066B, U+066C; grouping 3
                        // signs in the locale's own character set, as UTF-8: a no-break space
                        Case{"fr_FR", ",", "\xC2\xA0", {3}}, Case{"ru_RU.koi8r", ",", "\xC2\xA0", {3, 3}}}) {
    if (!locales.runs(c.locale)) continue;
    EXPECT_EQ(Locales::numbersIn(c.locale).decimalSign, c.decimal) << c.locale;
    EXPECT_EQ(Locales::numbersIn(c.locale).groupSign, c.group) << c.locale;
    EXPECT_EQ(Locales::numbersIn(c.locale).grouping, c.grouping) << c.locale;
  }
  EXPECT_EQ(std::strtod("0.5", nullptr), 0.5) << "the program's own conversions stay in the C form";
  SKIP_IF_MISSED(locales);
}

// In a locale with a decimal comma the fields write their numbers with it,
// so that a text the program wrote reads back as the same number once the
// user touches it (a key typed and taken back), never as two.
TEST(Locale, TheFieldsWriteTheUsersDecimalSignAndReadTheirOwnTextsBack) {
  if (!Locales::has("de_DE.UTF-8")) GTEST_SKIP() << "the system has no locale de_DE.UTF-8";
  NumberField::setLocale(Locales::numbersIn("de_DE.UTF-8"));
  ShownWindow w;
  w->flowCase.mach = 0.785;       // three decimals, which a German reader may take for a group
  w->flowCase.reynolds = 1.234e6;  // a decimal sign before an exponent
  w->killFocus();                  // a field with the keyboard keeps its text
  updateInterface();
  EXPECT_STREQ(fieldOf(w.get(), "Mach number")->getText().text(), "0,785");
  EXPECT_STREQ(fieldOf(w.get(), "Re number")->getText().text(), "1,234E+06");
  EXPECT_STREQ(fieldOf(w.get(), "U=")->getText().text(), "274,517");
  struct Touched {
    const char* label;
    double FlowCase::*member;
    double value;
  };
  for (const Touched& t : {Touched{"Mach number", &FlowCase::mach, 0.785}, Touched{"Re number", &FlowCase::reynolds, 1.234e6}}) {
    auto* field = static_cast<NumberField*>(fieldOf(w.get(), t.label));
    clickOn(field);
    pressKey("End");
    typeText("0");
    pressKey("BackSpace");
    EXPECT_TRUE(field->refused().empty()) << t.label << ": " << field->refused();
    EXPECT_EQ(w->flowCase.*t.member, t.value) << t.label;
  }
  NumberField::setLocale(NumberLocale());
}

// A readable text put in the field as a user's edit, so that the record's value shows again.
void mend(NumberField* field) {
  field->setText("1");
  field->getTarget()->handle(field, FXSEL(SEL_CHANGED, field->getSelector()), const_cast<char*>("1"));
}

// Selects a field's whole text, with the record at its defaults, as a user
// does before typing or pasting over it.
NumberField* selectField(ShownWindow& w, const char* label) {
  auto* field = static_cast<NumberField*>(fieldOf(w.get(), label));
  w->killFocus();  // the note of the case before goes with the keyboard
  setDefaults(w->flowCase);
  updateInterface();
  clickOn(field);
  pressWith("Control_L", "a");
  return field;
}

// Puts text on the clipboard from a field of another window, as another program would.
class Clipboard {
 public:
  Clipboard() : shell(new FXMainWindow(testApp(), "clipboard")), source(new FXTextField(shell, 20)) {
    shell->create();
  }
  ~Clipboard() { delete shell; }
  void put(const std::string& text) {
    source->setText(text.c_str());
    source->handle(source, FXSEL(SEL_COMMAND, FXTextField::ID_SELECT_ALL), nullptr);
    source->handle(source, FXSEL(SEL_COMMAND, FXTextField::ID_COPY_SEL), nullptr);
    settle();
  }

 private:
  FXMainWindow* shell;
  FXTextField* source;
};

constexpr double kKept = -1;  // the record keeps its default: the text is refused

// Each row through the real window: the field holds the text as typed or
// pasted; the record takes its number or keeps its value; a refused text is
// marked with its note, and Compute then computes nothing and says why.
TEST(TypedAndPasted, TheFieldHoldsTheTextAndTheRecordTheNumberMeantOrNone) {
  Locales locales;
  struct Case {
    const char* locale;
    const char* field;
    bool pasted;
    const char* text;
    double stored;     // kKept: refused
    const char* note;        // the reason the refusal's note gives
    const char* names = "";  // words the note must name: the readings, the range
  };
  const Case cases[] = {
      {"C", "Mach number", false, "0,5", kKept, userText::note::kNotANumber},
      {"de_DE.UTF-8", "Mach number", false, "0,5", 0.5, ""},
      {"fr_FR.UTF-8", "Mach number", false, "0,5", 0.5, ""},
      {"C", "Mach number", true, "0.8\t5e6", kKept, userText::note::kNotANumber},  // two spreadsheet cells
      {"C", "Mach number", false, "1e6 2", kKept, userText::note::kNotANumber},
      {"en_US.UTF-8", "Re number", false, "1,000", 1000, ""},
      {"de_DE.UTF-8", "Re number", false, "20.000", kKept, userText::note::kCouldBe, "20 20000"},
      {"de_DE.UTF-8", "Re number", true, "1.000,5", 1000.5, ""},
      {"fr_FR.UTF-8", "Re number", true, "5\xE2\x80\xAF" "000\xE2\x80\xAF" "000,5", 5000000.5, ""},
      {"C", "Re number", false, "1e400", kKept, userText::note::kTooLarge},
      {"C", "Re number", false, "1e-400", kKept, userText::note::kTooSmall},
      {"C", "Re number", false, "1e-310", 1e-310, ""},
      {"C", "n =", false, "2.5", kKept, userText::note::kWholeNumber, "0 2147483647"},
      {"C", "n =", false, "1e3", kKept, userText::note::kWholeNumber},
      {"C", "n =", true, "4294967297", kKept, userText::note::kWholeNumber},
      {"de_DE.UTF-8", "Max refinement", false, "1.000", 1000, ""},
      // as pasted from a web page, a PDF or a solver's log
      {"C", "Mach number", true, "\xE2\x80\x8B" "0.5\xEF\xBB\xBF", 0.5, ""},  // zero-width space, byte-order mark
      {"C", "Mach number", true, "5e\xE2\x88\x92" "1", 0.5, ""},                // the minus sign U+2212
      {"C", "Re number", true, "1.0D+05", 1.0e5, ""},
      {"de_CH.UTF-8", "Re number", true, "1'000", 1000, ""},
      {"en_IN.UTF-8", "Re number", false, "1,00,000", 1e5, ""},  // lakh groups
      {"ps_AF.UTF-8", "Mach number", true, "0\xD9\xAB" "5", 0.5, ""},  // the Arabic decimal sign U+066B
      {"C", "Re number", true, "5\xE2\x80\xA8" "5", kKept, " It holds an invisible character, U+2028."},
      {"C", "Re number", true, "1e\xEF\xBC\x8D" "3", 1e-3, ""},  // the full-width hyphen-minus U+FF0D
      {"de_DE.UTF-8", "Re number", true, "2e\xE2\x81\xBB" "3", 2e-3, ""},  // the superscript minus U+207B
      {"C", "Re number", true, "\xE2\x80\x93" "5", kKept, "is not a minus sign", "U+2013 -"},  // an en dash
      {"fr_FR.UTF-8", "Re number", true, "1\xD0\xB5" "5", kKept, "the Cyrillic letter", "U+0435 e"},
      {"C", "Re number", true, "\xD9\xA3", kKept, "is an Arabic-Indic digit", "U+0663 3"},
  };
  ShownWindow w;
  Clipboard clipboard;
  for (const Case& c : cases) {
    const std::string what = std::string(c.pasted ? "pasted '" : "typed '") + c.text + "' into " + c.field + " in " +
                             c.locale;
    if (!locales.runs(c.locale)) continue;
    NumberField::setLocale(Locales::numbersIn(c.locale));
    if (c.pasted) clipboard.put(c.text);
    NumberField* field = selectField(w, c.field);
    FlowCase defaults{};
    setDefaults(defaults);
    if (c.pasted) pressWith("Control_L", "v");
    else typeText(c.text);
    updateInterface();
    EXPECT_STREQ(field->getText().text(), c.text) << what;
    const FlowCase& f = w->flowCase;
    const double stored = std::string(c.field) == "n ="              ? f.cellCount
                          : std::string(c.field) == "Max refinement" ? f.maxRefinement
                          : std::string(c.field) == "Re number"      ? f.reynolds
                                                                     : f.mach;
    const double before = std::string(c.field) == "n ="              ? defaults.cellCount
                          : std::string(c.field) == "Max refinement" ? defaults.maxRefinement
                          : std::string(c.field) == "Re number"      ? defaults.reynolds
                                                                     : defaults.mach;
    const bool refused = c.stored == kKept;
    // typed keys are read one by one: the record keeps the last readable text's number
    if (c.pasted || !refused) {
      EXPECT_EQ(stored, refused ? before : c.stored) << what;
    }
    EXPECT_EQ(!field->refused().empty(), refused) << what << ": " << field->refused();
    EXPECT_NE(field->refused().find(c.note), std::string::npos) << what << ": " << field->refused();
    EXPECT_TRUE(namesEach(field->refused(), c.names)) << what;
    EXPECT_EQ(field->shownNote() != nullptr, refused) << what << ": the note while the field has the keyboard";
    if (!refused) {
      mend(field);
      continue;
    }
    const double uRef = f.uRef;
    w->flowCase.mach = 0.7;  // an input that would change the results
    clickOn(w->computeButton);
    EXPECT_EQ(f.uRef, uRef) << what << ": Compute computed nothing";
    EXPECT_TRUE(field->hasFocus()) << what << ": the refused field has the keyboard";
    ASSERT_NE(field->shownNote(), nullptr) << what;
    EXPECT_EQ(std::string(field->shownNote()->getText().text()).rfind(userText::kNotComputed, 0), 0u) << what;
    w->killFocus();
    updateInterface();
    EXPECT_STREQ(field->getText().text(), c.text) << what << ": the refused text stands with the keyboard gone";
    EXPECT_FALSE(field->refused().empty()) << what;
    mend(field);
  }
  NumberField::setLocale(NumberLocale());
  w->killFocus();
  settle();
  EXPECT_EQ(static_cast<NumberField*>(fieldOf(w.get(), "Mach number"))->shownNote(), nullptr)
      << "the note goes with the keyboard";
  SKIP_IF_MISSED(locales);
}

// A refused text mended by hand: the mark goes, the record takes the number.
// A refused text mended by each road a user takes: a key that makes it
// readable, an undo of the edit (and a redo that brings the refusal back),
// undo after a paste over a selection, undo after the field lost the keyboard.
TEST(TypedAndPasted, AReadableTextOrAnUndoClearsTheMark) {
  struct Step {
    const char* key;       // an X key name, with Control held where ctrl
    bool ctrl;
    const char* text;      // the field's text after it
    bool refused;
  };
  struct Case {
    const char* name;
    const char* typed;     // over the whole text, after Ctrl+A
    std::vector<Step> steps;
    double mach;           // the record's value at the end
  };
  const Case cases[] = {
      {"a key mends it", "0.5x", {{"BackSpace", false, "0.5", false}}, 0.5},
      {"undo, redo and undo again",
       "0.5x",
       // the last undo leaves "0.": Mach 0, outside the domain, refused with the record kept
       {{"z", true, "0.5", false}, {"y", true, "0.5x", true}, {"z", true, "0.5", false}, {"z", true, "0.", true}},
       0.5},
      {"undo back to before the first key", "7", {{"z", true, "0.8", false}, {"z", true, "0.8", false}}, 0.8},
  };
  for (const Case& c : cases) {
    ShownWindow w;
    updateInterface();
    auto* mach = static_cast<NumberField*>(fieldOf(w.get(), "Mach number"));
    clickOn(mach);
    pressWith("Control_L", "a");
    typeText(c.typed);
    for (const Step& step : c.steps) {
      if (step.ctrl)
        pressWith("Control_L", step.key);
      else
        pressKey(step.key);
      EXPECT_STREQ(mach->getText().text(), step.text) << c.name << ", after " << step.key;
      EXPECT_EQ(!mach->refused().empty(), step.refused) << c.name << ", after " << step.key;
      if (!step.refused) {
        EXPECT_EQ(mach->shownNote(), nullptr) << c.name << ", after " << step.key;
      }
    }
    EXPECT_EQ(w->flowCase.mach, c.mach) << c.name;
  }
}

// Undo reaches a refused text typed earlier too: after the field lost the
// keyboard, and after the rest of the window was updated.
TEST(TypedAndPasted, UndoAfterLeavingTheField) {
  ShownWindow w;
  updateInterface();
  auto* mach = static_cast<NumberField*>(fieldOf(w.get(), "Mach number"));
  clickOn(mach);
  pressKey("End");
  typeText(",5");  // "0.8,5": refused in the C locale
  ASSERT_FALSE(mach->refused().empty());
  clickOn(fieldOf(w.get(), "Re number"));
  updateInterface();
  EXPECT_STREQ(mach->getText().text(), "0.8,5") << "a refused text stays";
  clickOn(mach);
  pressWith("Control_L", "z");
  pressWith("Control_L", "z");
  EXPECT_STREQ(mach->getText().text(), "0.8");
  EXPECT_TRUE(mach->refused().empty());
  EXPECT_EQ(w->flowCase.mach, 0.8);
}

// A field's text drawn faded (results of other inputs) or as the user's text.
bool faded(FXTextField* field) { return field->getTextColor() != testApp()->getForeColor(); }

// An edit fades exactly the results that rest on what was edited, until a
// Compute: for each input, the results that fade, written from the formula
// page's lines (docs/validation.md) apart from the code; every other result
// stays current. A result typed by hand is shown as typed, and what rests on
// it fades.
TEST(OutOfDate, AnEditFadesExactlyTheResultsThatRestOnIt) {
  struct Result {
    const char* name;
    double FlowCase::*member;
  };
  const Result results[] = {
      {"To", &FlowCase::tTotal},      {"U", &FlowCase::uRef},           {"Ux", &FlowCase::ux},
      {"Uy", &FlowCase::uy},          {"Mu", &FlowCase::mu},            {"Nu", &FlowCase::nu},
      {"Rho", &FlowCase::rho},        {"P", &FlowCase::pressure},       {"q", &FlowCase::dynPressure},
      {"F", &FlowCase::refForce},     {"liftX", &FlowCase::liftDirX},   {"liftY", &FlowCase::liftDirY},
      {"dragX", &FlowCase::dragDirX}, {"dragY", &FlowCase::dragDirY},   {"Dstar", &FlowCase::dispThickness},
      {"D", &FlowCase::blThickness},  {"Cf", &FlowCase::cfTurb},        {"y1", &FlowCase::y1},
      {"y", &FlowCase::stackHeight},
  };
  struct Edit {
    const char* label;  // the field typed into, or the radio "To" chosen
    const char* text;
    const char* fades;  // the results that fade, "table" for the refinement table
  };
  const char* const kFreeStream = "To U Ux Uy Nu Rho P q F Dstar D Cf y1 y table";  // on U (and T), not Mu
  const Edit edits[] = {
      {"Mach number", "0.5", kFreeStream},
      {"T ref", "250", "To U Ux Uy Mu Nu Rho P q F Dstar D Cf y1 y table"},
      {"Re number", "6e6", "Nu Rho P q F Dstar D Cf y1 y table"},
      {"L ref", "2", "Nu Rho P q F Dstar D Cf y1 y table"},
      {"S ref", "2", "F"},
      {"Angle of attack", "3", "Ux Uy liftX liftY dragX dragY"},
      {"X/L ref=", "0.5", "Dstar D Cf y1 y table"},
      {"Yplus=", "30", "y1 y table"},
      {"k =", "1.1", "y"},
      {"n =", "12", "y"},
      {"The size of the initial cell", "4", "table"},
      {"Max refinement", "8", "table"},
      {"radio To", "", "U Ux Uy Mu Nu Rho P q F Dstar D Cf y1 y table"},  // T ref derived from To now
      {"U=", "300", "Ux Uy Nu Rho P q F Dstar D Cf y1 y table"},            // a result typed by hand
      {"y1 =", "1e-5", "y table"},
  };
  ShownWindow w;
  for (const Edit& e : edits) {
    setDefaults(w->flowCase);
    clickOn(w->computeButton);
    updateInterface();
    if (std::string(e.label) == "radio To") {
      clickOn(radioStoring(w.get(), 0));
    } else {
      clickOn(fieldOf(w.get(), e.label));
      pressWith("Control_L", "a");
      typeText(e.text);
    }
    updateInterface();
    const std::string fades = std::string(" ") + e.fades + " ";
    for (const Result& r : results) {
      const bool want = fades.find(std::string(" ") + r.name + " ") != std::string::npos;
      FXTextField* field = fieldBoundTo(w.get(), &(w->flowCase.*r.member));
      if (std::string(e.label) == "radio To" && r.member == &FlowCase::tTotal) continue;  // an input now
      EXPECT_EQ(faded(field), want) << e.label << " edited: " << r.name;
    }
    const bool tableFades = fades.find(" table ") != std::string::npos;
    EXPECT_EQ(w->refinementTable->getTextColor() != tableColours(testApp()->getBackColor(), testApp()->getForeColor()).text,
              tableFades)
        << e.label << " edited: the table";
    FXTextField* edited = std::string(e.label) == "radio To" ? fieldOf(w.get(), "To") : fieldOf(w.get(), e.label);
    EXPECT_FALSE(faded(edited)) << e.label << ": shown as typed";
    if (std::string(e.label) == "radio To") {
      EXPECT_TRUE(faded(fieldOf(w.get(), "T ref"))) << "the temperature derived now";
      clickOn(radioStoring(w.get(), 1));
    }
  }
  clickOn(w->computeButton);
  updateInterface();
  for (const Result& r : results) EXPECT_FALSE(faded(fieldBoundTo(w.get(), &(w->flowCase.*r.member)))) << r.name;
  // with To given, T ref is a result: typed by hand, it fades what rests on the static temperature
  clickOn(radioStoring(w.get(), 0));
  clickOn(w->computeButton);
  clickOn(fieldOf(w.get(), "T ref"));
  pressWith("Control_L", "a");
  typeText("250");
  updateInterface();
  EXPECT_FALSE(faded(fieldOf(w.get(), "T ref"))) << "shown as typed";
  for (const char* label : {"U=", "Mu=", "Rho="}) EXPECT_TRUE(faded(fieldOf(w.get(), label))) << label;
  EXPECT_FALSE(faded(fieldOf(w.get(), "Lift direction"))) << "the directions rest on the angle alone";
  clickOn(radioStoring(w.get(), 1));
}

TEST(OutOfDate, ReturnInAnInputComputesInAResultOnlyStores) {
  ShownWindow w;
  updateInterface();
  FXTextField* mach = fieldOf(w.get(), "Mach number");
  clickOn(mach);
  pressKey("End");
  typeText("5");
  const double uRef = w->flowCase.uRef;
  pressKey("Return");
  EXPECT_GT(w->flowCase.uRef, uRef) << "Mach 0.85 computed";
  updateInterface();
  EXPECT_FALSE(faded(fieldOf(w.get(), "U=")));

  FXTextField* u = fieldOf(w.get(), "U=");
  clickOn(u);
  pressKey("End");
  typeText("9");
  pressKey("KP_Enter");
  const double typed = w->flowCase.uRef;
  EXPECT_EQ(w->flowCase.uRef, typed) << "Return in a result only stores it";
  FXTextField* to = fieldOf(w.get(), "To");  // a result while T ref is given
  clickOn(to);
  pressKey("End");
  typeText("1");
  pressKey("Return");
  EXPECT_EQ(w->flowCase.uRef, typed) << "nor in the derived temperature";
}

// The text of the first plain label with a text under root.
std::string labelText(FXWindow* root) {
  std::string text;
  forEachWidget(root, [&text](FXWindow* w) {
    if (text.empty() && w->getMetaClass() == FXMETACLASS(FXLabel)) text = static_cast<FXLabel*>(w)->getText().text();
  });
  return text;
}

// The user at the question before saving results of other inputs.
struct Saver {
  const char* answer = nullptr;  // the button clicked (or "Return"), or none
  bool asked = false, sawDialog = false;
  bool cancelHadTheKeyboard = false;  // at the question before saving non-numbers
  std::string question;
};
Saver* saver = nullptr;

void cancelSaveDialog(void*) {
  auto* dialog = shownOrLookAgain<FXFileDialog>(cancelSaveDialog, nullptr);
  if (!dialog) return;
  saver->sawDialog = true;
  clickOn(buttonWithText(dialog, "Cancel"));
}

void answerOutOfDate(void*) {
  auto* box = shownOrLookAgain<FXMessageBox>(answerOutOfDate, nullptr);
  if (!box) return;
  saver->asked = true;
  saver->question = labelText(box);
  FXButton* compute = buttonWithText(box, "Compute and save");
  EXPECT_TRUE(compute && compute->isDefault()) << "Compute and save is the default";
  // the dialog comes after the two answers that save; a look that waited
  // for none would outlive the test and answer another's dialog
  if (std::string(saver->answer) != "Cancel") afterDelay(20, cancelSaveDialog, nullptr);
  clickOn(buttonWithText(box, saver->answer));
}

TEST(OutOfDate, OutputAsksFirstAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* answer;
    bool computed, dialog;
  };
  for (const Case& c : {Case{"Compute and save", true, true}, Case{"Save as shown", false, true},
                        Case{"Cancel", false, false}}) {
    ShownWindow w;
    updateInterface();
    w->flowCase.sRef = 2;  // an input edited after the last Compute: only the reference force rests on it
    const double refForce = w->flowCase.refForce;
    Saver user;
    user.answer = c.answer;
    saver = &user;
    afterDelay(20, answerOutOfDate, nullptr);
    clickOn(w->outputButton);
    settle();
    EXPECT_TRUE(user.asked) << c.answer;
    EXPECT_EQ(user.question,
              "The results are from other inputs than those shown: S*0.5*Rho*U*U. Compute before saving?");
    EXPECT_EQ(w->flowCase.refForce != refForce, c.computed) << c.answer;
    EXPECT_EQ(user.sawDialog, c.dialog) << c.answer;
    saver = nullptr;
  }
  ShownWindow w;  // current results: the dialog straight away
  Saver user;
  saver = &user;
  afterDelay(20, cancelSaveDialog, nullptr);
  clickOn(w->outputButton);
  EXPECT_FALSE(user.asked);
  EXPECT_TRUE(user.sawDialog);
  saver = nullptr;
}

// A dialog or box that must not come up (the save dialog, the question
// before saving), looked for once inside whatever loop runs: closed as by
// Cancel if it came.
struct UnwantedDialog {
  bool looked = false, came = false;
};

void closeUnwantedDialog(void* data) {
  auto* watch = static_cast<UnwantedDialog*>(data);
  watch->looked = true;
  if (FXWindow* modal = testApp()->getModalWindow()) {
    watch->came = true;
    testApp()->stopModal(modal, 0);
  }
}

// While a field holds a refused text, Compute (its button, Alt+C, Return in
// an input) and Output (its button, Alt+O) do nothing but give that field
// the keyboard, its note after what was not done; the tooltip says the same.
TEST(RefusedField, ComputeReturnAndOutputOnlyGiveItTheKeyboard) {
  ShownWindow w;
  updateInterface();
  auto* mach = static_cast<NumberField*>(fieldOf(w.get(), "Mach number"));
  clickOn(mach);
  pressKey("End");
  typeText("x");
  const std::string note =
      "\"0.8x\" is not a number: decimals take \".\" as in 0.5, digit groups three digits as in 20 000, an "
      "exponent as in 1.5e-3. It holds x (U+0078), which is not part of a number.";
  EXPECT_EQ(mach->refused(), note);
  EXPECT_STREQ(mach->getTipText().text(), note.c_str()) << "the tooltip says the same";
  FXTextField* re = fieldOf(w.get(), "Re number");
  const double defaultNu = w->flowCase.nu;
  struct Road {
    const char* name;
    void (*act)(TestWindow*);
    const char* notDone;
  };
  const Road roads[] = {
      {"the Compute button", [](TestWindow* m) { clickOn(m->computeButton); }, "Not computed: "},
      {"Alt+C", [](TestWindow*) { pressWith("Alt_L", "c"); }, "Not computed: "},
      {"Return in Re number", [](TestWindow*) { pressKey("Return"); }, "Not computed: "},
      {"the Output button", [](TestWindow* m) { clickOn(m->outputButton); }, "Not saved: "},
      {"Alt+O", [](TestWindow*) { pressWith("Alt_L", "o"); }, "Not saved: "},
  };
  for (const Road& road : roads) {
    clickOn(re);  // the keyboard elsewhere, the Reynolds number edited
    pressWith("Control_L", "a");
    typeText("7e6");
    const double nu = w->flowCase.nu;
    UnwantedDialog watch;
    afterDelay(50, closeUnwantedDialog, &watch);
    road.act(w.get());
    while (!watch.looked) {
      settle();
      usleep(10000);
    }
    EXPECT_FALSE(watch.came) << road.name << ": no question, no save dialog";
    EXPECT_EQ(w->flowCase.nu, nu) << road.name << ": nothing computed";
    EXPECT_TRUE(mach->hasFocus()) << road.name << ": the refused field has the keyboard";
    ASSERT_NE(mach->shownNote(), nullptr) << road.name;
    EXPECT_EQ(mach->shownNote()->getText().text(), road.notDone + note) << road.name;
    EXPECT_STREQ(mach->getText().text(), "0.8x") << road.name << ": the text as typed";
  }
  pressKey("BackSpace");  // mended: Compute computes again
  clickOn(w->computeButton);
  EXPECT_EQ(w->flowCase.reynolds, 7e6);
  EXPECT_NE(w->flowCase.nu, defaultNu) << "computed with the Reynolds number typed";
}

// A table cell typed over by hand makes the results out of date, as an
// edited input does: the table and the results are faded, Output asks first,
// and a Compute writes the table anew.
// A table cell typed by hand is shown as typed: nothing the window shows
// rests on it, so nothing fades and Output asks nothing; the report writes
// it as typed, and the next Compute writes the computed count again.
TEST(OutOfDate, ATableCellTypedByHandIsShownAsTyped) {
  ShownWindow w;
  updateInterface();
  FXTable* t = w->refinementTable;
  const FXColor tableText = t->getTextColor();
  t->setFocus();
  t->setCurrentItem(2, 1);
  t->startInput(2, 1);
  settle();
  pressWith("Control_L", "a");
  typeText("12.5");
  pressKey("Return");
  updateInterface();
  EXPECT_STREQ(t->getItemText(2, 1).text(), "12.5");
  EXPECT_FALSE(faded(fieldOf(w.get(), "U=")));
  EXPECT_EQ(t->getTextColor(), tableText) << "shown as typed";

  Saver user;
  saver = &user;
  afterDelay(20, cancelSaveDialog, nullptr);
  clickOn(w->outputButton);
  settle();
  EXPECT_FALSE(user.asked) << "no result the report holds is out of date";
  EXPECT_TRUE(user.sawDialog);
  saver = nullptr;

  clickOn(w->computeButton);
  updateInterface();
  EXPECT_STREQ(t->getItemText(2, 1).text(), "47.4") << "the defaults' count again";
}

// Ctrl+Shift+Z does again what Ctrl+Z took back, as Ctrl+Y does; a typed
// text stays as typed when the field loses the keyboard, its history with
// it; a value the program writes over it (the temperature a Compute
// derives) starts the history anew.
TEST(TypedAndPasted, RedoByCtrlShiftZAndTheProgramsTextStartsAnew) {
  ShownWindow w;
  updateInterface();
  auto* mach = static_cast<NumberField*>(fieldOf(w.get(), "Mach number"));
  clickOn(mach);
  pressWith("Control_L", "a");
  typeText("0.50");
  pressWith("Control_L", "z");
  EXPECT_STREQ(mach->getText().text(), "0.5");
  pressWith({"Control_L", "Shift_L"}, "z");
  EXPECT_STREQ(mach->getText().text(), "0.50") << "done again";
  EXPECT_EQ(w->flowCase.mach, 0.5);
  clickOn(fieldOf(w.get(), "Re number"));
  updateInterface();
  EXPECT_STREQ(mach->getText().text(), "0.50") << "the digits typed stay";
  clickOn(mach);
  pressWith("Control_L", "z");
  EXPECT_STREQ(mach->getText().text(), "0.5") << "the history stays with them";

  auto* to = static_cast<NumberField*>(fieldOf(w.get(), "To"));  // derived while T ref is given
  clickOn(to);
  pressWith("Control_L", "a");
  typeText("300");
  clickOn(w->computeButton);
  updateInterface();
  EXPECT_STREQ(to->getText().text(), "307.65000000000003") << "293 K x 1.05 at Mach 0.5, every digit of its double";
  clickOn(to);
  pressWith("Control_L", "z");
  EXPECT_STREQ(to->getText().text(), "307.65000000000003") << "nothing before the program's text to take back";
}

// A key's text in the character set X gives it in (the locale's: the C
// locale's bytes, ISO-8859-1 in de_DE, KOI8-R in ru_RU.koi8r; the ctest
// entries key_text_* run this test in each) reaches the field as the
// character typed, and the note quotes it as such.
TEST(KeyText, TypedInTheLocalesCharacterSetIsTheCharacterTyped) {
  const std::string codeset = nl_langinfo(CODESET);
  const bool cyrillic = codeset == "KOI8-R";
  ShownWindow w;
  NumberField* re = selectField(w, "Re number");
  typeText("5");
  pressKey("nobreakspace");
  typeText("000");
  EXPECT_STREQ(re->getText().text(), "5\xC2\xA0" "000") << codeset << ": a no-break space, U+00A0";
  EXPECT_EQ(w->flowCase.reynolds, 5000.0) << codeset;
  NumberField* mach = selectField(w, "Mach number");
  typeText("0");
  pressKey(cyrillic ? "Cyrillic_a" : "eacute");
  const std::string typed = cyrillic ? "0\xD0\xB0" : "0\xC3\xA9";  // U+0430, U+00E9
  EXPECT_EQ(mach->getText().text(), typed) << codeset;
  ASSERT_NE(mach->shownNote(), nullptr) << codeset << ": refused";
  EXPECT_EQ(std::string(mach->shownNote()->getText().text()).find("\"" + typed + "\""), 0u) << codeset;
  mend(mach);
  mend(re);
}

// Keys whose character the locale's character set may not hold (C and
// ISO-8859-1 hold none of these, KOI8-R only the Cyrillic letter) are the
// character typed all the same: the minus sign a minus, the thin and
// narrow no-break spaces digit groups, a Cyrillic letter refused and named,
// never dropped (a dropped minus would make -5 degrees 5).
TEST(KeyText, AKeyTheCharacterSetCannotHoldIsTheCharacterTyped) {
  const std::string codeset = nl_langinfo(CODESET);
  struct Keys {
    const char* field;
    std::vector<const char*> keys;  // X keysym names, one key each
    const char* text;               // what the field then holds, UTF-8
    double FlowCase::*member;
    double value;                   // kKept: refused, the note naming the character
  };
  const Keys cases[] = {
      {"Angle of attack", {"U2212", "5"}, "\xE2\x88\x92" "5", &FlowCase::alphaDeg, -5},
      {"Re number", {"5", "U202F", "0", "0", "0"}, "5\xE2\x80\xAF" "000", &FlowCase::reynolds, 5000},
      {"Re number", {"2", "U2009", "0", "0", "0"}, "2\xE2\x80\x89" "000", &FlowCase::reynolds, 2000},
      {"Re number", {"1", "Cyrillic_ie", "5"}, "1\xD0\xB5" "5", &FlowCase::reynolds, kKept},
      {"Angle of attack", {"endash", "5"}, "\xE2\x80\x93" "5", &FlowCase::alphaDeg, kKept},
  };
  ShownWindow w;
  for (const Keys& c : cases) {
    NumberField* field = selectField(w, c.field);
    for (const char* key : c.keys) pressKey(key);
    EXPECT_STREQ(field->getText().text(), c.text) << codeset << ", " << c.keys[1];
    if (c.value == kKept) {
      EXPECT_FALSE(field->refused().empty()) << codeset << ", " << c.keys[1];
      ASSERT_NE(field->shownNote(), nullptr) << codeset << ", " << c.keys[1];
      EXPECT_NE(std::string(field->shownNote()->getText().text()).find(c.keys[1][0] == 'C' ? "(U+0435)" : "(U+2013)"),
                std::string::npos)
          << codeset << ": " << field->shownNote()->getText().text();
    } else {
      EXPECT_TRUE(field->refused().empty()) << codeset << ", " << c.keys[1] << ": " << field->refused();
      EXPECT_EQ(w->flowCase.*c.member, c.value) << codeset << ", " << c.keys[1];
    }
    mend(field);
  }
}

// Where a widget lies on the screen.
struct Box {
  FXint x, y, w, h;
  bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool inside(const Box& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
};
Box onScreen(FXWindow* w) {
  Box b{0, 0, w->getWidth(), w->getHeight()};
  w->translateCoordinatesTo(b.x, b.y, testApp()->getRootWindow(), 0, 0);
  return b;
}

// A refusal's note stands inside the window and the screen, beside its
// field: over neither the field nor the one under it, where the user goes
// next; a note too long for the window is wrapped to its width.
TEST(RefusedField, TheNoteStaysInsideTheWindowClearOfTheNextField) {
  ShownWindow w;
  updateInterface();
  const Box window = onScreen(w.get());
  const Box screen{0, 0, testApp()->getRootWindow()->getWidth(), testApp()->getRootWindow()->getHeight()};
  for (const char* label : {"Mach number", "Angle of attack", "X/L ref=", "Yplus=", "k =", "y1 =", "U=",
                            "Drag direction", "Cf turb plate (x/Lref) =", "Max refinement"}) {
    NumberField* field = selectField(w, label);
    typeText("0.5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5");  // refused everywhere, a long quote
    const FieldNote* note = field->shownNote();
    ASSERT_NE(note, nullptr) << label;
    const Box box = onScreen(const_cast<FieldNote*>(note));
    EXPECT_TRUE(box.inside(window)) << label << ": inside the window";
    EXPECT_TRUE(box.inside(screen)) << label << ": on the screen";
    EXPECT_FALSE(box.overlaps(onScreen(field))) << label << ": clear of its field";
    if (FXWindow* next = nearest(w.get(), field, Side::Under)) {
      EXPECT_FALSE(box.overlaps(onScreen(next))) << label << ": clear of the field under it";
    }
    mend(field);
  }
}

// A click on a note is meant for the field it stands over (T ref refused:
// its note over To): the note closes, To takes the keyboard, and the keys
// typed next go into To, not into the refused field.
TEST(RefusedField, AClickOnTheNoteGoesToTheFieldUnderIt) {
  ShownWindow w;
  clickOn(radioStoring(w.get(), 1));
  NumberField* tRef = selectField(w, "T ref");
  typeText("-1e308");
  const FieldNote* note = tRef->shownNote();
  ASSERT_NE(note, nullptr);
  FXTextField* to = fieldOf(w.get(), "To");
  const Box under = onScreen(to), box = onScreen(const_cast<FieldNote*>(note));
  ASSERT_TRUE(box.overlaps(Box{under.x + under.w / 2, under.y + under.h / 2, 1, 1}))
      << "the note stands over the middle of To, where the click goes";
  clickOn(to);
  EXPECT_EQ(tRef->shownNote(), nullptr) << "the note closed";
  EXPECT_EQ(keyboardWidget(w.get()), to);
  pressWith("Control_L", "a");
  typeText("400");
  EXPECT_STREQ(to->getText().text(), "400");
  EXPECT_STREQ(tRef->getText().text(), "-1e308") << "the refused text as typed";
  mend(tRef);
}

// An input outside its physical domain is refused as an unreadable text is:
// marked, its note naming the domain, Compute refused; an input without a
// domain (the angle) takes any number.
TEST(Domain, AnInputOutsideItsDomainIsRefused) {
  struct Case {
    const char* field;
    const char* text;
    const char* note;  // empty: the text is taken
  };
  const Case cases[] = {
      {"T ref", "-5", "\"-5\": the field takes a number above 0 K."},
      {"To", "0", "\"0\": the field takes a number above 0 K."},
      {"Mach number", "0", "\"0\": the field takes a number above 0."},
      {"Re number", "-5e6", "\"-5e6\": the field takes a number above 0."},
      {"L ref", "0", "\"0\": the field takes a number above 0 m."},
      {"S ref", "-1", "\"-1\": the field takes a number above 0 m*m."},
      {"X/L ref=", "0", "\"0\": the field takes a number above 0."},
      {"Yplus=", "0", "\"0\": the field takes a number above 0."},
      {"k =", "-1.2", "\"-1.2\": the field takes a number above 0."},
      {"The size of the initial cell", "0", "\"0\": the field takes a number above 0 m."},
      {"Angle of attack", "-30", ""},
      {"U=", "-5", ""},  // a result typed by hand
  };
  ShownWindow w;
  for (const Case& c : cases) {
    NumberField* field = selectField(w, c.field);
    typeText(c.text);
    EXPECT_EQ(field->refused(), c.note) << c.field;
    if (!*c.note) {
      mend(field);
      continue;
    }
    const double uRef = w->flowCase.uRef;
    clickOn(w->computeButton);
    EXPECT_EQ(w->flowCase.uRef, uRef) << c.field << ": nothing computed";
    ASSERT_NE(field->shownNote(), nullptr) << c.field;
    EXPECT_EQ(field->shownNote()->getText().text(), std::string("Not computed: ") + c.note) << c.field;
    mend(field);
  }
}

// Inputs inside their domains can still give a derived temperature outside
// its own (Mach 1e200: T0 = inf K, or T = 0 K from To): Compute then
// computes nothing and refuses at the input to mend, as at a refused text,
// so that no input ever shows INF, NAN or 0 K; mending another input takes
// the refusal back.
TEST(Domain, AComputeThatWouldDeriveATemperatureOutsideItsDomainComputesNothing) {
  struct Case {
    int given;            // 1: T ref given, 0: To
    const char* field;    // typed into
    const char* text;
    const char* refusing;  // the field that refuses the Compute
    const char* note;
  };
  const Case cases[] = {
      {1, "Mach number", "1e200", "Mach number",
       "Not computed: \"1e200\" gives a total temperature of inf K; it must be finite and above 0 K."},
      {0, "Mach number", "1e200", "Mach number",
       "Not computed: \"1e200\" gives a static temperature of 0 K; it must be finite and above 0 K."},
      {1, "T ref", "1.7e308", "T ref",
       "Not computed: \"1.7e308\" gives a total temperature of inf K; it must be finite and above 0 K."},
      {0, "To", "1e-320", "To",  // 1e-320 K over 1 + 0.2*1e6^2
       "Not computed: \"1e-320\" gives a static temperature of 0 K; it must be finite and above 0 K."},
  };
  ShownWindow w;
  for (const Case& c : cases) {
    NumberField* field = selectField(w, c.field);
    clickOn(radioStoring(w.get(), c.given));
    clickOn(field);
    pressWith("Control_L", "a");
    typeText(c.text);
    if (c.given == 0 && std::string(c.field) == "To") {
      clickOn(fieldOf(w.get(), "Mach number"));
      pressWith("Control_L", "a");
      typeText("1e6");
    }
    updateInterface();
    const std::string to = fieldOf(w.get(), "To")->getText().text(), tRef = fieldOf(w.get(), "T ref")->getText().text();
    const double uRef = w->flowCase.uRef;
    clickOn(w->computeButton);
    updateInterface();
    auto* refusing = static_cast<NumberField*>(fieldOf(w.get(), c.refusing));
    EXPECT_EQ(w->flowCase.uRef, uRef) << c.text << ": nothing computed";
    EXPECT_EQ(fieldOf(w.get(), "To")->getText().text(), to) << c.text << ": no INF or 0 K written";
    EXPECT_EQ(fieldOf(w.get(), "T ref")->getText().text(), tRef) << c.text;
    ASSERT_NE(refusing->shownNote(), nullptr) << c.text;
    EXPECT_EQ(refusing->shownNote()->getText().text(), std::string(c.note)) << c.text;
    EXPECT_EQ(keyboardWidget(w.get()), refusing) << c.text;
    clickOn(w->outputButton);
    EXPECT_EQ(refusing->shownNote()->getText().text(), "Not saved: " + std::string(c.note).substr(14))
        << c.text << ": Output refuses too";
    // mending the other input takes the refusal back
    const bool machRefuses = std::string(c.refusing) == "Mach number";
    clickOn(fieldOf(w.get(), machRefuses ? (c.given ? "T ref" : "To") : "Mach number"));
    pressWith("Control_L", "a");
    typeText(machRefuses ? "300" : "0.1");
    updateInterface();
    if (!machRefuses) {
      EXPECT_TRUE(refusing->refused().empty()) << c.text << ": " << refusing->refused();
      clickOn(w->computeButton);
      EXPECT_NE(w->flowCase.uRef, uRef) << c.text << ": computed once mended";
    }
    mend(fieldOf(w.get(), "Mach number") == refusing ? refusing : static_cast<NumberField*>(fieldOf(w.get(), "Mach number")));
  }
}

// The user (a Saver) at the question before saving a report that holds non-numbers.
void answerNonNumbers(void*) {
  auto* box = shownOrLookAgain<FXMessageBox>(answerNonNumbers, nullptr);
  if (!box) return;
  saver->asked = true;
  saver->question = labelText(box);
  FXButton* cancel = buttonWithText(box, "Cancel");
  saver->cancelHadTheKeyboard = cancel && keyboardWidget(box) == cancel && cancel->isDefault();
  if (std::string(saver->answer) == "Save anyway") afterDelay(20, cancelSaveDialog, nullptr);
  if (std::string(saver->answer) == "Return") {
    focusAsWindowManager(box);
    pressKey("Return");
  } else {
    clickOn(buttonWithText(box, saver->answer));
  }
}

// Inputs inside their domains can still overflow (Re 5e-324, the least
// double above zero: nu infinite, Rho and all after it 0, no first cell, no
// count): the Compute says so at once beside its button, and Output asks
// before saving such a report, naming the same values, with Cancel the
// default; "Save anyway" goes on to the dialog.
TEST(NonNumbers, OutputAsksBeforeSavingAReportThatHoldsOne) {
  const std::string odd =
      "values that are not numbers (an overflow or a division by zero): Nu, level 5, level 6, level 7, level 8, "
      "level 9, level 10; zeros from an underflow (values too close to zero for a double): Rho, P, 0.5*Rho*U*U, "
      "S*0.5*Rho*U*U, Data for BL node distribution Y1";
  for (const char* answer : {"Return", "Cancel", "Save anyway"}) {
    ShownWindow w;
    selectField(w, "Re number");
    typeText("5e-324");
    clickOn(w->computeButton);
    updateInterface();
    const FieldNote* told = nullptr;
    forEachWidget(testApp()->getRootWindow(), [&told](FXWindow* n) {
      if (auto* note = dynamic_cast<FieldNote*>(n))
        if (note->shown()) told = note;
      return false;
    });
    ASSERT_NE(told, nullptr) << "the Compute tells at once";
    EXPECT_EQ(told->getText().text(), "Computed, but the results hold " + odd + ".");
    Saver user;
    user.answer = answer;
    saver = &user;
    afterDelay(20, answerNonNumbers, nullptr);
    clickOn(w->outputButton);
    settle();
    EXPECT_TRUE(user.asked) << answer;
    EXPECT_EQ(user.question,
              "The report would hold " + odd + ".\nA solver or a script may read them as numbers. Save anyway?")
        << answer;
    EXPECT_TRUE(user.cancelHadTheKeyboard) << "Cancel is the default";
    EXPECT_EQ(user.sawDialog, std::string(answer) == "Save anyway") << answer;
    saver = nullptr;
  }
}

TEST(Controls, AClickOnARadiosLabelChoosesIt) {
  ShownWindow w;
  updateInterface();
  FXLabel* toLabel = labelReading(w.get(), "To");
  FXRadioButton* to = radioStoring(w.get(), 0);
  ASSERT_TRUE(toLabel && to);
  clickOn(toLabel);
  EXPECT_EQ(w->flowCase.tempGiven, 0);
  updateInterface();
  EXPECT_TRUE(to->getCheck());
  clickOn(labelReading(w.get(), "T ref"));
  EXPECT_EQ(w->flowCase.tempGiven, 1);
}

TEST(Controls, AWheelNotchScrollsThreeRowsOverFieldsToo) {
  ShownWindow w;
  w->resize(420, 260);  // a screen too small for the window: its content scrolls
  settle();
  FXScrollWindow* scroller = w->scroller;
  ASSERT_TRUE(scroller->verticalScrollBar()->shown());
  const FXint row = fieldOf(w.get(), "Mach number")->getHeight();
  turnWheel(fieldOf(w.get(), "L ref"), -1);
  const FXint down = -scroller->getYPosition();
  EXPECT_GE(down, 3 * row) << "about three rows of fields a notch";
  EXPECT_LE(down, 4 * row + 12);
  turnWheel(fieldOf(w.get(), "Re number"), 1);
  EXPECT_EQ(scroller->getYPosition(), 0) << "and back";
}

// Every cell's text against its background, from the colours the widgets
// have, current and faded, in the toolkit's default, a light and a dark scheme.
TEST(Colours, EveryCellLegibleInTheUsersScheme) {
  struct Scheme {
    const char* name;
    FXColor back, fore;
  };
  const FXColor back = testApp()->getBackColor(), fore = testApp()->getForeColor();
  const Scheme schemes[] = {{"default", back, fore},
                            {"light", FXRGB(250, 248, 240), FXRGB(60, 60, 60)},
                            {"dark", FXRGB(30, 30, 36), FXRGB(220, 220, 220)}};
  for (const Scheme& s : schemes) {
    testApp()->setBackColor(s.back);
    testApp()->setForeColor(s.fore);
    {
      ShownWindow w;
      FXTable* t = w->refinementTable;
      for (int faded = 0; faded < 2; ++faded) {
        for (int r = 0; r < 8; ++r)
          for (int c = 0; c < 4; ++c)
            EXPECT_GE(contrastRatio(t->getTextColor(), t->getCellColor(r, c)), kLegibleContrast)
                << s.name << (faded ? " faded" : "") << " cell " << r << "," << c;
        w->flowCase.mach = 0.5;
        updateInterface();
      }
      EXPECT_GE(contrastRatio(markColour(s.back), s.back), kLegibleContrast) << s.name << ": a refused field's mark";
      if (std::string(s.name) != "dark") {
        EXPECT_EQ(t->getCellColor(0, 1), FXRGB(255, 240, 240)) << s.name << ": the pastels kept";
        EXPECT_EQ(t->getCellColor(1, 1), FXRGB(240, 240, 255)) << s.name;
      } else {
        EXPECT_LT(contrastRatio(t->getCellColor(0, 1), s.back), 1.5) << "tints of the dark background";
        EXPECT_NE(t->getCellColor(0, 1), t->getCellColor(1, 0)) << "the pattern kept";
      }
    }
  }
  testApp()->setBackColor(back);
  testApp()->setForeColor(fore);
}

// The most any pixel of the widget stands out from a background.
double strongestContrast(FXWindow* w, FXColor back) {
  double most = 1;
  for (FXColor p : shownPixels(w)) most = std::max(most, contrastRatio(p | FXRGBA(0, 0, 0, 255), back));
  return most;
}

// What shows where a control is, on the screen, in a dark scheme (the
// toolkit's black border and shadows on a dark base), a light and the
// toolkit's own: the radio's ring and dot, a field's frame, the table's grid.
// The toolkit's colours stay where they have the contrast already.
TEST(Colours, EveryOutlineVisibleInTheUsersScheme) {
  struct Scheme {
    const char* name;
    FXColor base, back, fore;
  };
  FXApp* app = testApp();
  const FXColor was[] = {app->getBaseColor(), app->getBackColor(), app->getForeColor(), app->getBorderColor(),
                         app->getShadowColor(), app->getHiliteColor()};
  const Scheme schemes[] = {{"default", was[0], was[1], was[2]},
                            {"light", FXRGB(240, 238, 232), FXRGB(250, 248, 240), FXRGB(60, 60, 60)},
                            {"dark", FXRGB(48, 48, 52), FXRGB(30, 30, 36), FXRGB(220, 220, 220)}};
  for (const Scheme& s : schemes) {
    app->setBaseColor(s.base);
    app->setBackColor(s.back);
    app->setForeColor(s.fore);
    app->setBorderColor(FXRGB(0, 0, 0));
    app->setShadowColor(makeShadowColor(s.base));
    app->setHiliteColor(makeHiliteColor(s.base));
    ShownWindow w;
    updateInterface();
    for (FXint option = 0; option < 2; ++option) {
      FXRadioButton* radio = radioStoring(w.get(), option);
      EXPECT_GE(strongestContrast(radio, radio->getBackColor()), kOutlineContrast) << s.name << ": radio " << option;
      EXPECT_GE(contrastRatio(radio->getRadioColor(), radio->getDiskColor()), kOutlineContrast) << s.name;
    }
    FXTextField* mach = fieldOf(w.get(), "Mach number");
    EXPECT_GE(strongestContrast(mach, mach->getParent()->getBackColor()), kOutlineContrast) << s.name << ": a field";
    FXTable* t = w->refinementTable;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c)
        EXPECT_GE(contrastRatio(t->getGridColor(), t->getCellColor(r, c)), kOutlineContrast) << s.name << ": grid";
    if (std::string(s.name) != "dark") {
      EXPECT_EQ(mach->getBorderColor(), app->getBorderColor()) << s.name << ": the toolkit's colours kept";
      EXPECT_EQ(mach->getShadowColor(), app->getShadowColor()) << s.name;
    }
  }
  app->setBaseColor(was[0]);
  app->setBackColor(was[1]);
  app->setForeColor(was[2]);
  app->setBorderColor(was[3]);
  app->setShadowColor(was[4]);
  app->setHiliteColor(was[5]);
}

}  // namespace
