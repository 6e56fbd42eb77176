// A text field bound to a number of the record. It shows a double in the
// toolkit's own form for it, "%.6G", with the program's digits (the same on
// every platform). It takes what the user types or pastes the way the user
// means it: digit-group spaces dropped and, where the user's locale writes
// decimals with a comma, the comma read as the decimal point; whatever it
// still refuses is named in a note beside it. An int reads the same on every
// platform. Return tells the window.
#pragma once

#include <fx.h>

class FieldNote;

class NumberField : public FX::FXTextField {
  FXDECLARE(NumberField)

 protected:
  NumberField() {}

 private:
  NumberField(const NumberField&) = delete;
  NumberField& operator=(const NumberField&) = delete;

  static bool decimalComma;               // the user's locale writes decimals with a comma
  FieldNote* note = nullptr;              // made at the first refusal
  FX::FXObject* enterTarget = nullptr;    // told of Return, after the value is stored
  FX::FXSelector enterMessage = 0;

  long insert(FX::FXSelector command, const char* typed);

 public:
  NumberField(FX::FXComposite* p, FX::FXint ncols, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts,
              FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt,
              FX::FXint pb);
  ~NumberField() override;

  // Read once at start from the user's locale, for every field.
  static void setDecimalComma(bool comma) { decimalComma = comma; }

  // Return (Enter, keypad Enter) sends (SEL_COMMAND, message) to target.
  void setEnterTarget(FX::FXObject* told, FX::FXSelector with);

  // The note the field shows now, or null.
  const FieldNote* shownNote() const;

  long onCmdSetRealValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdGetIntValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdInsertString(FX::FXObject*, FX::FXSelector, void*);
  long onCmdOverstString(FX::FXObject*, FX::FXSelector, void*);
  long onCmdPasteSel(FX::FXObject*, FX::FXSelector, void*);
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onFocusOut(FX::FXObject*, FX::FXSelector, void*);
};
