// A text field bound to a real number: it shows the value in the toolkit's
// own form for it, "%.6G", with the program's digits (the same on every
// platform); typing and reading back are the toolkit's.
#pragma once

#include <fx.h>

class NumberField : public FX::FXTextField {
  FXDECLARE(NumberField)

 protected:
  NumberField() {}

 public:
  NumberField(FX::FXComposite* p, FX::FXint ncols, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts,
              FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt,
              FX::FXint pb);

  long onCmdSetRealValue(FX::FXObject*, FX::FXSelector, void*);
};
