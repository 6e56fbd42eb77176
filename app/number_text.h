// The window's number texts in the toolkit's forms ("%.*f", "%.*E", "%.*G"),
// their digits worked out by the program, so that every platform shows the
// same ones.
#pragma once

#include <fx.h>

#include "report/decimal_form.h"

inline FX::FXString numberText(double value, int precision, DecimalForm form) {
  return FX::FXString(decimalText(value, precision, form).c_str());
}
