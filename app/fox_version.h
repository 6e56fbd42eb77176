// Every spelling that differs between FOX 1.6 (built against here) and 1.7.
// Moving to 1.7 touches this file alone:
//   FXStringVal(v, prec, FALSE|TRUE|MAYBE)  ->  FXString::fromDouble(v, prec, 0|1|2)
//   FXStringVal(int|long)                   ->  FXString::fromInt / fromLong
//   FXbool FALSE                            ->  false
#pragma once

#include <fx.h>

namespace foxver {

enum class RealForm { Fixed, Exponent, General };  // "%.*f", "%.*E", "%.*G"

inline FX::FXString fromDouble(FX::FXdouble value, FX::FXint precision, RealForm form) {
  const FX::FXint exp = form == RealForm::Fixed ? FALSE : form == RealForm::Exponent ? TRUE : MAYBE;
  return FX::FXStringVal(value, precision, exp);
}

inline FX::FXString fromLong(FX::FXlong value) { return FX::FXStringVal(value, 10); }

constexpr FX::FXbool kNoNotify = FALSE;  // table edits made without telling the target

}  // namespace foxver
