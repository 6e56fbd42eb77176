#include "number_field.h"

#include <FX88591Codec.h>
#include <fxkeys.h>

#include <string>

#include "field_note.h"
#include "text/number_text.h"
#include "text/field_input.h"

using namespace FX;

FXDEFMAP(NumberField) NumberFieldMap[] = {
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_SETREALVALUE, NumberField::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_GETINTVALUE, NumberField::onCmdGetIntValue),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_INSERT_STRING, NumberField::onCmdInsertString),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_OVERST_STRING, NumberField::onCmdOverstString),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_PASTE_SEL, NumberField::onCmdPasteSel),
  FXMAPFUNC(SEL_KEYPRESS, 0, NumberField::onKeyPress),
  FXMAPFUNC(SEL_FOCUSOUT, 0, NumberField::onFocusOut),
};

FXIMPLEMENT(NumberField, FXTextField, NumberFieldMap, ARRAYNUMBER(NumberFieldMap))

namespace {
constexpr FXint kPrecision = 6;  // significant digits, as the toolkit's fields show them
}

bool NumberField::decimalComma = false;

NumberField::NumberField(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                         FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXTextField(p, ncols, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb) {}

NumberField::~NumberField() { delete note; }

void NumberField::setEnterTarget(FXObject* told, FXSelector with) {
  enterTarget = told;
  enterMessage = with;
}

const FieldNote* NumberField::shownNote() const { return note && note->shown() ? note : nullptr; }

long NumberField::onCmdSetRealValue(FXObject*, FXSelector, void* ptr) {
  setText(numberText(*static_cast<FXdouble*>(ptr), kPrecision, NumberForm::General).c_str());
  return 1;
}

long NumberField::onCmdGetIntValue(FXObject*, FXSelector, void* ptr) {
  *static_cast<FXint*>(ptr) = fieldInt(getText().text());
  return 1;
}

// Typed or pasted text, made the field's own, then inserted as the toolkit
// does (replacing the selection; overwriting in overstrike mode) if the
// field's syntax takes the result; otherwise the field and the record stay
// as they are and the note says why.
long NumberField::insert(FXSelector command, const char* typed) {
  if (!isEditable()) {
    getApp()->beep();  // as the toolkit answers an edit of a field that takes none
    return 1;
  }
  const std::string piece = fieldInput(typed, decimalComma);
  if (piece.empty()) return 1;  // only spaces: nothing to insert
  FXint at = getCursorPos(), replaced = command == ID_OVERST_STRING ? static_cast<FXint>(piece.size()) : 0;
  if (hasSelection()) {
    at = FXMIN(getAnchorPos(), getCursorPos());
    replaced = FXMAX(getAnchorPos(), getCursorPos()) - at;
  }
  FXString tentative = getText();
  tentative.replace(at, replaced, piece.c_str(), static_cast<FXint>(piece.size()));
  if (handle(this, FXSEL(SEL_VERIFY, 0), const_cast<char*>(tentative.text()))) {
    if (!note) note = new FieldNote(getShell());
    note->showBeside(this, refusalNote(piece, tentative.text(), decimalComma).c_str());
    getApp()->beep();
    return 1;
  }
  if (command == ID_OVERST_STRING) return FXTextField::onCmdOverstString(this, FXSEL(SEL_COMMAND, command),
                                                                         const_cast<char*>(piece.c_str()));
  return FXTextField::onCmdInsertString(this, FXSEL(SEL_COMMAND, command), const_cast<char*>(piece.c_str()));
}

long NumberField::onCmdInsertString(FXObject*, FXSelector, void* ptr) {
  return insert(ID_INSERT_STRING, static_cast<const char*>(ptr));
}

long NumberField::onCmdOverstString(FXObject*, FXSelector, void* ptr) {
  return insert(ID_OVERST_STRING, static_cast<const char*>(ptr));
}

// The clipboard's text replaces the selection only if the field takes the
// result: the toolkit's own paste deletes the selection first, so a refused
// text would still have cleared the field.
long NumberField::onCmdPasteSel(FXObject*, FXSelector, void*) {
  FXString text;
  if (!isEditable()) {
    getApp()->beep();
  } else if (getDNDData(FROM_CLIPBOARD, utf8Type, text)) {
    insert(ID_INSERT_STRING, text.text());
  } else if (getDNDData(FROM_CLIPBOARD, stringType, text)) {
    FX88591Codec latin1;
    insert(ID_INSERT_STRING, latin1.mb2utf(text).text());
  }
  return 1;
}

long NumberField::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  const FXuint key = static_cast<const FXEvent*>(ptr)->code;
  const long handled = FXTextField::onKeyPress(sender, sel, ptr);  // Return stores the value first
  if ((key == KEY_Return || key == KEY_KP_Enter) && isEditable() && enterTarget)
    enterTarget->handle(this, FXSEL(SEL_COMMAND, enterMessage), nullptr);
  return handled;
}

long NumberField::onFocusOut(FXObject* sender, FXSelector sel, void* ptr) {
  if (note) note->hideNote();
  return FXTextField::onFocusOut(sender, sel, ptr);
}
