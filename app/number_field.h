// A text field bound to a number of the record. A text the user typed stays
// as typed while the record's value is the one it reads as: the field shows
// the digits it uses. A value the program writes is shown in the toolkit's
// form, "%.6G", with the program's digits (the same on every platform) and
// the user's decimal sign: a result in these six digits, an input in as many
// as read back as the same double. It takes every key and paste as the user gives it and
// reads the number from its whole text at each change, in the user's way of
// writing numbers (text/field_input.h). A text it cannot read as one number
// stays as typed, marked, with a note that says why while the field has the
// keyboard (and as its tooltip); the record keeps its last good value.
// Ctrl+Z takes back the user's last edit (a key, a paste, a cut), Ctrl+Y or
// Ctrl+Shift+Z does it again. Return tells the window.
#pragma once

#include <fx.h>

#include <limits>
#include <string>
#include <vector>

#include "compute/record_fields.h"
#include "text/field_input.h"

class FieldNote;

class NumberField : public FX::FXTextField {
  FXDECLARE(NumberField)

 protected:
  NumberField() {}

 private:
  NumberField(const NumberField&) = delete;
  NumberField& operator=(const NumberField&) = delete;

  static NumberLocale locale;             // the user's way of writing numbers
  long long leastCount = -2147483648LL;   // an int field's range
  long long mostCount = 2147483647LL;
  FieldRole role = FieldRole::Result;     // a result's value is written in six digits, an input's in full
  double above = -std::numeric_limits<double>::infinity();  // a double field's domain: numbers above this,
  std::string aboveUnit;                                     // ... in this unit
  std::string refusal;                    // why the text reads as no number; empty: it reads as one
  FieldNote* note = nullptr;              // made at the first refusal
  FX::FXObject* enterTarget = nullptr;    // told of Return, after the value is stored
  FX::FXSelector enterMessage = 0;
  std::vector<FX::FXString> undone, redone;  // the texts before the user's edits, and after those taken back
  int editDepth = 0;                         // an edit made of edits (a paste over a selection) counts once
  FX::FXString shownText;                    // the text last shown for a value, and that value's bits
  unsigned long long shownBits = 0;

  void judge(const FieldReading& reading);
  FieldReading reading() const;
  bool showsValue(unsigned long long bits);
  void showValueText(const FX::FXString& text, unsigned long long bits);
  void takeBack(std::vector<FX::FXString>& from, std::vector<FX::FXString>& to);

 public:
  static constexpr int kPrecision = 6;  // significant digits, as the toolkit's fields show them ("%.6G")

  NumberField(FX::FXComposite* p, FX::FXint ncols, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts,
              FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt,
              FX::FXint pb);
  ~NumberField() override;

  // Read once at start from the user's locale, for every field.
  static void setLocale(const NumberLocale& numbers) { locale = numbers; }

  // The whole numbers an int field takes.
  void setCountRange(long long least, long long most);
  // What the record's field is (its table's role) and, for a double input,
  // the numbers it takes: those above its domain's bound.
  void setRole(FieldRole of, const Domain& domain);
  FieldRole fieldRole() const { return role; }

  // Return (Enter, keypad Enter) sends (SEL_COMMAND, message) to target.
  void setEnterTarget(FX::FXObject* told, FX::FXSelector with);

  // Why the field's text reads as no number; empty where it reads as one.
  const std::string& refused() const { return refusal; }

  // Refuses the field's number though its text reads as one (a Compute
  // would derive from it a value outside its domain), marked and told as a
  // refused text is; the next edit, or takeBackValueRefusal, ends it.
  void refuseValue(const std::string& why);
  void takeBackValueRefusal();

  // Gives the field the keyboard and shows why its text is refused, after
  // what was not done (Morvane::kNotComputed).
  void showRefusal(const std::string& notDone);

  // The note the field shows now, or null.
  const FieldNote* shownNote() const;

  long onPaint(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSetRealValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSetIntValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdGetRealValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdGetIntValue(FX::FXObject*, FX::FXSelector, void*);
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onCmdEdit(FX::FXObject*, FX::FXSelector, void*);
  long onFocusIn(FX::FXObject*, FX::FXSelector, void*);
  long onFocusOut(FX::FXObject*, FX::FXSelector, void*);
};
