#include "number_field.h"

#include "number_text.h"

using namespace FX;

FXDEFMAP(NumberField) NumberFieldMap[] = {
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_SETREALVALUE, NumberField::onCmdSetRealValue),
};

FXIMPLEMENT(NumberField, FXTextField, NumberFieldMap, ARRAYNUMBER(NumberFieldMap))

namespace {
constexpr FXint kPrecision = 6;  // significant digits, as the toolkit's fields show them
}

NumberField::NumberField(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                         FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXTextField(p, ncols, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb) {}

long NumberField::onCmdSetRealValue(FXObject*, FXSelector, void* ptr) {
  setText(numberText(*static_cast<FXdouble*>(ptr), kPrecision, DecimalForm::General));
  return 1;
}
